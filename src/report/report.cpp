/*
 * Turns a runtime error record into text: a headline with number and address, that address again,
 * the addresses from the stack walk, then an empty line. EndLine flushes each line, so a write
 * that fails midway sets IoResult and silences the rest.
 */
#include "report/report.h"

#include <string_view>

namespace {

void WriteAddress(ConsoleText& channel, std::uintptr_t address, std::uintptr_t bias) {
    char digits[8];
    // Only the low 32 bits of the difference are shown.
    FormatHex8(static_cast<std::uint32_t>(CodeAddress(address) - bias), digits);
    WriteText(channel, std::string_view(digits, sizeof digits));
}

}  // namespace

void FormatHex8(std::uint32_t value, char (&digits)[8]) {
    constexpr char hex[] = "0123456789ABCDEF";
    // Filled from the right, since the lowest four bits come off first: 0x1A2B gives 00001A2B.
    for (int i = 7; i >= 0; --i) {
        digits[i] = hex[value & 0xF];
        value >>= 4;
    }
}

void WriteAddressLine(ConsoleText& channel, std::uintptr_t address, std::uintptr_t bias) {
    WriteText(channel, "  $");
    WriteAddress(channel, address, bias);
    EndLine(channel);
}

void WriteRuntimeErrorReport(ConsoleText& channel, const RuntimeErrorRecord& record,
                             FramePosition entry, std::uintptr_t bias) {
    WriteText(channel, "Runtime error ");
    WriteInteger(channel, record.number);
    WriteText(channel, " at $");
    WriteAddress(channel, Location(record.address), bias);
    EndLine(channel);
    WriteAddressLine(channel, Location(record.address), bias);
    std::uintptr_t returns[BacktraceLineLimit];
    const int lines = WalkBacktrace(record.frame, entry, returns, BacktraceLineLimit);
    for (int line = 0; line < lines; ++line) WriteAddressLine(channel, returns[line], bias);
    EndLine(channel);
}
