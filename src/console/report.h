// The runtime error report: its record, its lines and the walk over the stack frames.
#pragma once

#include <cstdint>

#include "console/console_text.h"

// A frame record as the program's own code lays it down with frame pointers kept: the caller's
// frame pointer, then the return address into the caller (x86 and x86-64 alike).
struct StackFrame {
    const StackFrame* next;
    const void* returnAddress;
};

struct RuntimeErrorRecord {
    std::uint16_t number;
    const void* address;      // just after the failing check's call; null: no runtime error
    const StackFrame* frame;  // frame of the routine that made that call
};

inline constexpr int BacktraceLineLimit = 9;

// Eight upper-case hexadecimal digits, leading zeros kept.
void FormatHex8(std::uint32_t value, char (&digits)[8]);

// Writes the report lines. Addresses are shown less `bias`; the walk never goes past
// `outermost`, the frame of the program's entry, so it reads only the program's own frames.
void WriteRuntimeErrorReport(ConsoleText& channel, const RuntimeErrorRecord& record,
                             const StackFrame* outermost, std::uintptr_t bias);
