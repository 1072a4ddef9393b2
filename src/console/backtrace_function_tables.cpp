// The backtrace from the function tables of 64-bit Windows code (.pdata and .xdata), which every
// routine that calls another must have: the system's own unwinder steps from each frame to its
// caller's. No frame chain can be walked there: the compilers set a routine's frame pointer where
// its table says, not beside the saved one. As with the compiler's unwinder, a frame is known by
// the address its routine resumes at, and by the table entry of that routine.
#include <windows.h>

#include "console/backtrace.h"
#include "console/report.h"

namespace {

// More than the report's own frames, the start's and the nine lines: a stale stack that loops
// ends the walk here.
constexpr int FrameLimit = 32;

// The table entry of the routine that resumes at `address`: one byte back is its call, which
// lies in it even where the call is the routine's last instruction.
RUNTIME_FUNCTION* RoutineResumingAt(DWORD64 address, DWORD64& imageBase) {
    return RtlLookupFunctionEntry(address - 1, &imageBase, nullptr);
}

}  // namespace

FramePosition CallerFrame(const void*, const void* ownReturnAddress) { return ownReturnAddress; }

// The report's own frames come first, up to the start frame; from there each frame's resume
// address is a line, up to the entry's. Each step must lead further out on the stack, and a
// routine without a table entry (none of the program's) ends the walk. The lines are kept until
// the entry's frame is found: a start or an entry that no live frame has gives no lines at all.
void WriteBacktrace(ConsoleText& channel, FramePosition start, FramePosition entry,
                    std::uintptr_t bias) {
    if (start == nullptr || entry == nullptr) return;
    DWORD64 entryImage = 0;
    const RUNTIME_FUNCTION* const entryRoutine = RoutineResumingAt(Location(entry), entryImage);
    if (entryRoutine == nullptr) return;
    CONTEXT context;
    RtlCaptureContext(&context);
    bool started = false;
    int lines = 0;
    std::uintptr_t addresses[BacktraceLineLimit];
    for (int frame = 0; frame < FrameLimit; ++frame) {
        DWORD64 image = 0;
        RUNTIME_FUNCTION* const routine = RoutineResumingAt(context.Rip, image);
        if (routine == nullptr) return;
        if (started && lines < BacktraceLineLimit) addresses[lines++] = context.Rip;
        if (routine == entryRoutine) {
            for (int line = 0; started && line < lines; ++line)
                WriteAddressLine(channel, addresses[line], bias);
            return;
        }
        started = started || context.Rip == Location(start);
        const DWORD64 stack = context.Rsp;
        void* handlerData = nullptr;
        DWORD64 establisherFrame = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, image, context.Rip, routine, &context, &handlerData,
                         &establisherFrame, nullptr);
        if (context.Rip == 0 || context.Rsp <= stack) return;
    }
}
