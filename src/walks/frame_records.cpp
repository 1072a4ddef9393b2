// The backtrace along the frame records of the program's own code (frame_record.h): with frame
// pointers kept, each routine's frame pointer leads to its caller's.
#include "walks/backtrace.h"
#include "walks/frame_record.h"

FramePosition CallerFrame(const void* ownFrameAddress, const void*) {
    return NextFrame(ownFrameAddress);
}

// Every record read lies between the walker's own frame and the entry's, and each next one
// further out than the last: a stale or broken link ends the walk instead of leading it off
// the live stack. The entry's own record is not taken: its return address leads out of the
// program's code. The floor is a variable of the walker's own, which lies below every caller's
// record (the walk calls nothing, so it may have no frame pointer of its own). A return address
// kept in the caller's frame is read only where that frame is the entry's or below it.
[[gnu::noinline]] int WalkBacktrace(FramePosition start, FramePosition entry,
                                    std::uintptr_t* addresses, int limit) {
    const volatile char ownVariable = 0;
    const auto floor = reinterpret_cast<std::uintptr_t>(&ownVariable);
    const void* frame = start;
    int count = 0;
    while (count < limit) {
        if (Location(frame) <= floor || Location(frame) >= Location(entry)) break;
        if (FrameReturnInCaller) {
            const void* caller = NextFrame(frame);
            if (Location(caller) <= Location(frame) || Location(caller) > Location(entry)) break;
        }
        const void* returnAddress = FrameReturnAddress(frame);
        if (returnAddress == nullptr) break;
        addresses[count++] = Location(returnAddress);
        const void* next = NextFrame(frame);
        if (next == nullptr || Location(next) <= Location(frame)) break;
        frame = next;
    }
    return count;
}
