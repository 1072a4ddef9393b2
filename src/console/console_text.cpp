#include "console/console_text.h"

#include <algorithm>

constinit ConsoleText ProgramOutput{};
constinit ConsoleText ReportOutput{};
constinit std::uint16_t IoResult = 0;

namespace {

bool ShortWriteCountsAsComplete(OsHandle handle) {
    std::uint32_t codePage = 0;
    return OsConsoleOutputCodePage(handle, codePage) && IsUnicodeCodePage(codePage);
}

}  // namespace

bool IsUnicodeCodePage(std::uint32_t codePage) {
    switch (codePage) {
        case 1200:   // UTF-16LE
        case 1201:   // UTF-16BE
        case 12000:  // UTF-32LE
        case 12001:  // UTF-32BE
        case 65000:  // UTF-7
        case 65001:  // UTF-8
            return true;
        default:
            return false;
    }
}

void OpenConsoleText(ConsoleText& channel, OsHandle handle) {
    channel.handle = handle;
    channel.position = 0;
}

// One system write per call, never retried: the bytes are gone afterwards whether or not they
// went out, and any count but the one asked is a failure, whatever the system's reason. A
// Unicode console counts characters, fewer than the bytes of a multi-byte text, but never none
// for a line that went out.
void FlushConsoleText(ConsoleText& channel) {
    if (IoResult != 0 || channel.position == 0) return;
    const std::uint32_t asked = channel.position;
    std::uint64_t written = 0;
    const bool succeeded = OsWrite(channel.handle, channel.buffer, asked, written);
    channel.position = 0;
    if (written == asked) return;
    if (succeeded && written > 0 && written < asked && ShortWriteCountsAsComplete(channel.handle))
        return;
    IoResult = WriteFailedError;
}

void WriteTextAcrossBuffers(ConsoleText& channel, std::string_view text) {
    while (IoResult == 0 && !text.empty()) {
        if (channel.position == ConsoleBufferSize) {
            FlushConsoleText(channel);
            continue;
        }
        const std::size_t count =
            std::min<std::size_t>(ConsoleBufferSize - channel.position, text.size());
        std::memcpy(channel.buffer + channel.position, text.data(), count);
        channel.position += static_cast<std::uint32_t>(count);
        text.remove_prefix(count);
    }
}

void WriteIntegerAcrossBuffers(ConsoleText& channel, std::int32_t value) {
    char digits[LongestInteger];
    const char* const end = DecimalDigits(digits, value);
    WriteText(channel, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
