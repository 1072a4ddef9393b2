// The runtime error report: its record and its lines.
#pragma once

#include <cstdint>

#include "console/console_text.h"
#include "walks/backtrace.h"

struct RuntimeErrorRecord {
    std::uint16_t number;
    const void* address;  // just after the failing check's call; null: no runtime error
    FramePosition frame;  // frame of the routine that made that call
};

// The backtrace shows the routine that made the failed check and its callers out to the entry,
// this many lines at most.
inline constexpr int BacktraceLineLimit = 9;

// Eight upper-case hexadecimal digits, leading zeros kept.
void FormatHex8(std::uint32_t value, char (&digits)[8]);

// A line "  $" and the eight digits of a code address less `bias`.
void WriteAddressLine(ConsoleText& channel, std::uintptr_t address, std::uintptr_t bias);

// Writes the report lines. Addresses are shown less `bias`; the backtrace never goes past
// `entry`, the frame of the program's entry, so it shows only the program's own frames.
void WriteRuntimeErrorReport(ConsoleText& channel, const RuntimeErrorRecord& record,
                             FramePosition entry, std::uintptr_t bias);
