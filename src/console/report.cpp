#include "console/report.h"

#include <string_view>

namespace {

std::uintptr_t Location(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

void WriteAddress(ConsoleText& channel, const void* address, std::uintptr_t bias) {
    char digits[8];
    FormatHex8(static_cast<std::uint32_t>(Location(address) - bias), digits);
    WriteText(channel, std::string_view(digits, sizeof digits));
}

void WriteAddressLine(ConsoleText& channel, const void* address, std::uintptr_t bias) {
    WriteText(channel, "  $");
    WriteAddress(channel, address, bias);
    EndLine(channel);
}

// Stops at an empty return address or link, at a link that does not lead outward (up the
// stack), at the program's outermost frame, and after the line limit: a stale or broken
// link must end the walk, not make the report read outside the stack.
void WriteBacktrace(ConsoleText& channel, const StackFrame* frame, const StackFrame* outermost,
                    std::uintptr_t bias) {
    for (int line = 0; line < BacktraceLineLimit; ++line) {
        if (frame == nullptr || Location(frame) >= Location(outermost)) return;
        if (frame->returnAddress == nullptr) return;
        WriteAddressLine(channel, frame->returnAddress, bias);
        if (frame->next == nullptr || Location(frame->next) <= Location(frame)) return;
        frame = frame->next;
    }
}

}  // namespace

void FormatHex8(std::uint32_t value, char (&digits)[8]) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (int i = 7; i >= 0; --i) {
        digits[i] = hex[value & 0xF];
        value >>= 4;
    }
}

void WriteRuntimeErrorReport(ConsoleText& channel, const RuntimeErrorRecord& record,
                             const StackFrame* outermost, std::uintptr_t bias) {
    WriteText(channel, "Runtime error ");
    WriteInteger(channel, record.number);
    WriteText(channel, " at $");
    WriteAddress(channel, record.address, bias);
    EndLine(channel);
    WriteAddressLine(channel, record.address, bias);
    WriteBacktrace(channel, record.frame, outermost, bias);
    EndLine(channel);
}
