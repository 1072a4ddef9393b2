// The backtrace along the frame records of the program's own code: with frame pointers kept,
// each routine's frame pointer points at its record (x86 and x86-64).
#include "console/backtrace.h"
#include "console/frame_record.h"
#include "console/report.h"

FramePosition CallerFrame(const void* ownFrameAddress, const void*) {
    return static_cast<const StackFrame*>(ownFrameAddress)->next;
}

// Every record read lies between the walker's own frame and the entry's, and each next one
// further out than the last: a stale or broken link ends the walk instead of leading it off
// the live stack. The entry's own record is not shown: its return address leads out of the
// program's code.
void WriteBacktrace(ConsoleText& channel, FramePosition start, FramePosition entry,
                    std::uintptr_t bias) {
    const std::uintptr_t floor = Location(__builtin_frame_address(0));
    const auto* frame = static_cast<const StackFrame*>(start);
    for (int line = 0; line < BacktraceLineLimit; ++line) {
        if (Location(frame) <= floor || Location(frame) >= Location(entry)) return;
        if (frame->returnAddress == nullptr) return;
        WriteAddressLine(channel, Location(frame->returnAddress), bias);
        if (frame->next == nullptr || Location(frame->next) <= Location(frame)) return;
        frame = frame->next;
    }
}
