// The backtrace from the function tables of 64-bit Windows code (.pdata and .xdata), which every
// routine that calls another must have: the system's own unwinder steps from each frame to its
// caller's. No frame chain can be walked there: the compilers set a routine's frame pointer where
// its table says, not beside the saved one. As with the compiler's unwinder, a frame is known by
// the address its routine resumes at, and by the table entry of that routine.
#include <windows.h>

#include "walks/backtrace.h"

namespace {

// More than the walk's and the report's own frames, the start's and those of the lines a
// report shows: a stale stack that loops ends the walk here.
constexpr int FrameLimit = 32;

// The table entry of the routine that resumes at `address`: one byte back is its call, which
// lies in it even where the call is the routine's last instruction.
RUNTIME_FUNCTION* RoutineResumingAt(DWORD64 address, DWORD64& imageBase) {
    return RtlLookupFunctionEntry(address - 1, &imageBase, nullptr);
}

}  // namespace

FramePosition CallerFrame(const void*, const void* ownReturnAddress) { return ownReturnAddress; }

// The walk's and the report's own frames come first, up to the start frame; from there each
// frame's resume address is taken, up to the entry's. Each step must lead further out on the
// stack, and a routine without a table entry (none of the program's) ends the walk. They count
// only once the entry's frame is found: a start or an entry that no live frame has gives none.
int WalkBacktrace(FramePosition start, FramePosition entry, std::uintptr_t* addresses, int limit) {
    if (start == nullptr || entry == nullptr) return 0;
    DWORD64 entryImage = 0;
    const RUNTIME_FUNCTION* const entryRoutine = RoutineResumingAt(Location(entry), entryImage);
    if (entryRoutine == nullptr) return 0;
    CONTEXT context;
    RtlCaptureContext(&context);
    bool started = false;
    int count = 0;
    for (int frame = 0; frame < FrameLimit; ++frame) {
        DWORD64 image = 0;
        RUNTIME_FUNCTION* const routine = RoutineResumingAt(context.Rip, image);
        if (routine == nullptr) return 0;
        if (started && count < limit) addresses[count++] = context.Rip;
        if (routine == entryRoutine) return started ? count : 0;
        started = started || context.Rip == Location(start);
        const DWORD64 stack = context.Rsp;
        void* handlerData = nullptr;
        DWORD64 establisherFrame = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, image, context.Rip, routine, &context, &handlerData,
                         &establisherFrame, nullptr);
        if (context.Rip == 0 || context.Rsp <= stack) return 0;
    }
    return 0;
}
