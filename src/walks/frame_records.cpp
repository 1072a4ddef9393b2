// The backtrace along the frame records of the program's own code: with frame pointers kept,
// each routine's frame pointer points at its record (x86, x86-64, and ARM64, whose Windows ABI
// requires the chain).
#include "walks/backtrace.h"
#include "walks/frame_record.h"

FramePosition CallerFrame(const void* ownFrameAddress, const void*) {
    return static_cast<const StackFrame*>(ownFrameAddress)->next;
}

// Every record read lies between the walker's own frame and the entry's, and each next one
// further out than the last: a stale or broken link ends the walk instead of leading it off
// the live stack. The entry's own record is not taken: its return address leads out of the
// program's code. The walker's own frame is the floor, so it must be a frame of its own, never
// its caller's.
[[gnu::noinline]] int WalkBacktrace(FramePosition start, FramePosition entry,
                                    std::uintptr_t* addresses, int limit) {
    const std::uintptr_t floor = Location(__builtin_frame_address(0));
    const auto* frame = static_cast<const StackFrame*>(start);
    int count = 0;
    while (count < limit) {
        if (Location(frame) <= floor || Location(frame) >= Location(entry)) break;
        if (frame->returnAddress == nullptr) break;
        addresses[count++] = Location(frame->returnAddress);
        if (frame->next == nullptr || Location(frame->next) <= Location(frame)) break;
        frame = frame->next;
    }
    return count;
}
