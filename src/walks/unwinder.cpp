// The backtrace from the compiler's unwinder, which reads the unwind tables: it needs no frame
// layout of the program's, on any architecture, and no compiler's idea of a frame's position.
// A frame is known by what the unwinder itself gives for it: the address its routine resumes
// at, and the start of that routine.
#include <unwind.h>

#include "walks/backtrace.h"
#include "walks/frame_steps.h"

#if defined(__arm__)
// The C library's lookup of the index table that covers an address, which ARM's unwinder uses.
extern "C" _Unwind_Ptr __gnu_Unwind_Find_exidx(_Unwind_Ptr address, int* entries);
#endif

namespace {

#if defined(__arm__)
// ARM's unwinder has no lookup of a routine by address: its index table has one entry per
// routine, in address order, each starting with a 31-bit offset from itself to the routine.
std::uintptr_t RoutineStart(std::uintptr_t address) {
    int entries = 0;
    const auto* entry =
        reinterpret_cast<const std::uint32_t*>(__gnu_Unwind_Find_exidx(address, &entries));
    std::uintptr_t start = 0;
    for (int i = 0; i < entries; ++i, entry += 2) {
        const auto offset = static_cast<std::int32_t>(*entry << 1) >> 1;
        const std::uintptr_t routine = Location(entry) + static_cast<std::uintptr_t>(offset);
        if (routine > address) break;
        start = routine;
    }
    return start;
}
#else
std::uintptr_t RoutineStart(std::uintptr_t address) {
    return Location(_Unwind_FindEnclosingFunction(reinterpret_cast<void*>(address)));
}
#endif

// Frames as walks/frame_steps.h says, until the unwinder finds no caller.
_Unwind_Reason_Code Step(_Unwind_Context* context, void* data) {
    FrameSteps& steps = *static_cast<FrameSteps*>(data);
    const std::uintptr_t address = _Unwind_GetIP(context);
    if (CodeAddress(address) == 0) return _URC_END_OF_STACK;
    return TakeFrame(steps, address, _Unwind_GetRegionStart(context)) ? _URC_NO_REASON
                                                                      : _URC_END_OF_STACK;
}

}  // namespace

FramePosition CallerFrame(const void*, const void* ownReturnAddress) { return ownReturnAddress; }

int WalkBacktrace(FramePosition start, FramePosition entry, std::uintptr_t* addresses, int limit) {
    if (start == nullptr || entry == nullptr) return 0;
    const std::uintptr_t entryRoutine = RoutineStart(CodeAddress(Location(entry)));
    if (entryRoutine == 0) return 0;
    FrameSteps steps{CodeAddress(Location(start)), entryRoutine, addresses, limit};
    _Unwind_Backtrace(Step, &steps);
    return FoundFrames(steps);
}
