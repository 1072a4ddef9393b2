// The backtrace from the compiler's unwinder, which reads the unwind tables: it needs no frame
// layout of the program's, on any architecture, and no compiler's idea of a frame's position.
// A frame is known by what the unwinder itself gives for it: the address its routine resumes
// at, and the start of that routine.
#include <unwind.h>

#include "walks/backtrace.h"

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

struct Walk {
    std::uintptr_t start;         // where the routine that made the failed check resumes
    std::uintptr_t entryRoutine;  // start of the entry routine: its frame's address is the last
    bool started;                 // the start frame has been passed
    bool ended;                   // the entry's frame has been reached
    std::uintptr_t* addresses;
    int limit;
    int count;
};

// The walk's and the report's own frames come first, up to the start frame; from there each
// frame's resume address is taken, up to the entry's. They count only once the entry's frame is
// found: a start or an entry that no live frame has gives none at all.
_Unwind_Reason_Code Step(_Unwind_Context* context, void* data) {
    Walk& walk = *static_cast<Walk*>(data);
    const std::uintptr_t address = _Unwind_GetIP(context);
    if (CodeAddress(address) == 0) return _URC_END_OF_STACK;
    if (!walk.started) {
        walk.started = CodeAddress(address) == walk.start;
        return _URC_NO_REASON;
    }
    if (walk.count < walk.limit) walk.addresses[walk.count++] = address;
    walk.ended = _Unwind_GetRegionStart(context) == walk.entryRoutine;
    return walk.ended ? _URC_END_OF_STACK : _URC_NO_REASON;
}

}  // namespace

FramePosition CallerFrame(const void*, const void* ownReturnAddress) { return ownReturnAddress; }

int WalkBacktrace(FramePosition start, FramePosition entry, std::uintptr_t* addresses, int limit) {
    if (start == nullptr || entry == nullptr) return 0;
    const std::uintptr_t entryRoutine = RoutineStart(CodeAddress(Location(entry)));
    if (entryRoutine == 0) return 0;
    Walk walk{CodeAddress(Location(start)), entryRoutine, false, false, addresses, limit, 0};
    _Unwind_Backtrace(Step, &walk);
    return walk.ended ? walk.count : 0;
}
