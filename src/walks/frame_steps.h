// The rule of the walks that step from frame to frame outward from their own, asking the system
// for each caller (the compiler's unwinder, 64-bit Windows' function tables): the frames up to
// the start's are the walk's and the report's own, and are passed over; from there each frame's
// resume address is taken, as many as the caller's limit allows, up to the entry routine's frame,
// the last. They count only once that frame is reached: a start or an entry that no live frame
// has gives none. A stepping walk ends, too, where the stack leads no further out.
#pragma once

#include <cstdint>

#include "walks/backtrace.h"

struct FrameSteps {
    std::uintptr_t start;         // where the routine that made the failed check resumes
    std::uintptr_t entryRoutine;  // the entry routine, as the walk knows a routine
    std::uintptr_t* addresses;
    int limit;
    int count = 0;
    bool started = false;  // the start frame has been passed
    bool ended = false;    // the entry's frame has been reached
};

// Takes the next frame outward: where it resumes, and its routine; whether the walk goes on.
inline bool TakeFrame(FrameSteps& steps, std::uintptr_t address, std::uintptr_t routine) {
    if (!steps.started) {
        steps.started = CodeAddress(address) == steps.start;
        return true;
    }
    if (steps.count < steps.limit) steps.addresses[steps.count++] = address;
    steps.ended = routine == steps.entryRoutine;
    return !steps.ended;
}

// How many addresses the walk found.
inline int FoundFrames(const FrameSteps& steps) { return steps.ended ? steps.count : 0; }
