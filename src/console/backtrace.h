// The backtrace of a runtime error report: where a routine's caller stands on the stack, and
// the walk outward from there. The build picks one way of walking:
// - backtrace_frames.cpp follows the frame records that the program's own code lays down with
//   frame pointers kept, whose layout is fixed on x86 and x86-64 (the builds with no C runtime,
//   and Windows);
// - backtrace_unwind.cpp asks the compiler's unwinder, which reads the unwind tables and so
//   needs no frame layout of the program's (the other builds on a C runtime, on any
//   architecture).
#pragma once

#include <cstdint>

#include "console/console_text.h"

// A frame, in the walk's own terms: a frame record, or the stack position a frame's unwind
// table entry gives. It is only compared and handed back to the walk, never read elsewhere.
using FramePosition = const void*;

// A pointer as the number the walks compare and the report prints.
inline std::uintptr_t Location(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

inline constexpr int BacktraceLineLimit = 9;

// A frame record as the program's own code lays it down on x86 and x86-64: the caller's frame
// pointer, then the return address into the caller.
struct StackFrame {
    const StackFrame* next;
    const void* returnAddress;
};

// The frame of the routine that called the one asking, from the asking routine's own
// __builtin_frame_address(0) and __builtin_dwarf_cfa(): each walk uses the one it needs.
FramePosition CallerFrame(const void* ownFrameAddress, const void* ownCfa);

// One line per frame outward from `start`, each the return address of that frame less `bias`,
// never past `entry`, the frame of the program's entry routine, whose line is the last. A frame
// that does not lie above the walk's own stack and at or below `entry` ends the walk: a stale
// position must not make the report read outside the live stack.
void WriteBacktrace(ConsoleText& channel, FramePosition start, FramePosition entry,
                    std::uintptr_t bias);

// A routine whose return address and caller's frame locate a report must stay a call of its
// own at every site, with nothing of it seen by the optimiser: GCC's noipa says so; clang has
// no such attribute, and for it noinline is the equivalent.
#if defined(__clang__)
#define KEPT_CALL gnu::noinline
#else
#define KEPT_CALL gnu::noipa
#endif
