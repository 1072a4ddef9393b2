// The backtrace from the compiler's unwinder, which reads the unwind tables: it needs no frame
// layout of the program's, on any architecture.
#include <unwind.h>

#include "console/backtrace.h"
#include "console/report.h"

namespace {

// A frame's position as the unwinder tells it, in the terms of __builtin_dwarf_cfa(): the
// stack pointer of the frame at the call it made, that is, the CFA of the routine it called.
// ARM's own unwinder has no CFA to give and holds that stack pointer as register 13.
#if defined(__ARM_EABI_UNWINDER__)
std::uintptr_t PositionOf(_Unwind_Context* context) { return _Unwind_GetGR(context, 13); }
#else
std::uintptr_t PositionOf(_Unwind_Context* context) { return _Unwind_GetCFA(context); }
#endif

struct Walk {
    ConsoleText* channel;
    std::uintptr_t start;  // the caller of the failed check: its line is the error address
    std::uintptr_t entry;
    std::uintptr_t bias;
    std::uintptr_t last;  // 0 until the walk has reached the start frame
    int lines;
};

// The frames of the report's own routines come first, up to the start frame; a start that
// no live frame has is stale and gives no lines. From there on, each frame must lie further
// out than the last and no further out than the entry.
_Unwind_Reason_Code Step(_Unwind_Context* context, void* data) {
    Walk& walk = *static_cast<Walk*>(data);
    const std::uintptr_t position = PositionOf(context);
    if (walk.last == 0) {
        if (position < walk.start) return _URC_NO_REASON;
        if (position != walk.start) return _URC_END_OF_STACK;
        walk.last = position;
        return _URC_NO_REASON;
    }
    const std::uintptr_t address = _Unwind_GetIP(context);
    if (address == 0 || position <= walk.last || position > walk.entry) return _URC_END_OF_STACK;
    WriteAddressLine(*walk.channel, address, walk.bias);
    walk.last = position;
    return ++walk.lines < BacktraceLineLimit ? _URC_NO_REASON : _URC_END_OF_STACK;
}

}  // namespace

FramePosition CallerFrame(const void*, const void* ownCfa) { return ownCfa; }

void WriteBacktrace(ConsoleText& channel, FramePosition start, FramePosition entry,
                    std::uintptr_t bias) {
    if (start == nullptr) return;
    Walk walk{&channel, Location(start), Location(entry), bias, 0, 0};
    _Unwind_Backtrace(Step, &walk);
}
