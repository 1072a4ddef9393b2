// The backtrace from the function tables of 64-bit Windows code (.pdata and .xdata), which every
// routine that calls another must have: the system's own unwinder steps from each frame to its
// caller's. No frame chain can be walked there: the compilers set a routine's frame pointer where
// its table says, not beside the saved one. As with the compiler's unwinder, a frame is known by
// the address its routine resumes at, and by the table entry of that routine.
#include <windows.h>

#include "walks/backtrace.h"
#include "walks/frame_steps.h"

namespace {

// The table entry of the routine that resumes at `address`: one byte back is its call, which
// lies in it even where the call is the routine's last instruction.
RUNTIME_FUNCTION* RoutineResumingAt(DWORD64 address, DWORD64& imageBase) {
    return RtlLookupFunctionEntry(address - 1, &imageBase, nullptr);
}

}  // namespace

FramePosition CallerFrame(const void*, const void* ownReturnAddress) { return ownReturnAddress; }

// Frames as walks/frame_steps.h says; each step must lead further out on the stack, and a
// routine without a table entry (none of the program's) ends the walk.
int WalkBacktrace(FramePosition start, FramePosition entry, std::uintptr_t* addresses, int limit) {
    if (start == nullptr || entry == nullptr) return 0;
    DWORD64 entryImage = 0;
    const RUNTIME_FUNCTION* const entryRoutine = RoutineResumingAt(Location(entry), entryImage);
    if (entryRoutine == nullptr) return 0;
    FrameSteps steps{Location(start), Location(entryRoutine), addresses, limit};
    CONTEXT context;
    RtlCaptureContext(&context);
    for (;;) {
        DWORD64 image = 0;
        RUNTIME_FUNCTION* const routine = RoutineResumingAt(context.Rip, image);
        if (routine == nullptr || !TakeFrame(steps, context.Rip, Location(routine))) break;
        const DWORD64 stack = context.Rsp;
        void* handlerData = nullptr;
        DWORD64 establisherFrame = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, image, context.Rip, routine, &context, &handlerData,
                         &establisherFrame, nullptr);
        if (context.Rip == 0 || context.Rsp <= stack) break;
    }
    return FoundFrames(steps);
}
