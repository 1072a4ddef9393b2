// Buffered text channels on standard output with a sticky I/O error.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "system/os.h"

inline constexpr std::uint32_t ConsoleBufferSize = 256;

// The one error number that a failed or short write produces, whatever the system's reason.
inline constexpr std::uint16_t WriteFailedError = 101;

struct ConsoleText {
    OsHandle handle;
    std::uint32_t position;  // bytes waiting in buffer
    char buffer[ConsoleBufferSize];
};

extern ConsoleText ProgramOutput;
extern ConsoleText ReportOutput;

// Pending I/O error, 0 for none. While it is set, every output operation does nothing.
extern std::uint16_t IoResult;

void OpenConsoleText(ConsoleText& channel, OsHandle handle);

// Appends across buffer fills: the free part is filled, the full buffer written out, and
// copying goes on with the rest. Does nothing while IoResult is set.
void WriteTextAcrossBuffers(ConsoleText& channel, std::string_view text);

// Writes the waiting bytes out in one system write; nothing happens when none are waiting or
// while IoResult is set.
void FlushConsoleText(ConsoleText& channel);

// The run's whole cost is its output path, so the common case, text that fits, is inline:
// appending a literal then comes down to a few moves.
inline void AppendText(ConsoleText& channel, std::string_view text) {
    if (IoResult == 0 && channel.position + text.size() <= ConsoleBufferSize) [[likely]] {
        std::memcpy(channel.buffer + channel.position, text.data(), text.size());
        channel.position += static_cast<std::uint32_t>(text.size());
        return;
    }
    WriteTextAcrossBuffers(channel, text);
}

// A string literal, its length known where it stands: nothing counts its bytes at run time (an
// unoptimised build would otherwise call strlen, which a build without a C library lacks).
// Taken at compile time only, so that a char array filled at run time, or one without the
// literal's closing NUL, cannot pass for one and lose its last byte.
void TextLiteralLacksItsClosingNul();  // never defined: a call of it is no constant

struct TextLiteral {
    template <std::size_t Size>
    consteval TextLiteral(const char (&text)[Size]) : view(text, Size - 1) {
        if (text[Size - 1] != '\0') TextLiteralLacksItsClosingNul();
    }
    std::string_view view;
};

inline void WriteText(ConsoleText& channel, TextLiteral text) { AppendText(channel, text.view); }

// Text whose length is known only at run time: a view, a string, anything that converts to a
// view, but never a char array, which must be a literal.
template <typename Text>
concept RunTimeText =
    std::is_convertible_v<const Text&, std::string_view> && !std::is_array_v<Text>;

template <RunTimeText Text>
inline void WriteText(ConsoleText& channel, const Text& text) {
    AppendText(channel, std::string_view(text));
}

// Digits of a value that would not surely fit in the free part of the buffer.
void WriteIntegerAcrossBuffers(ConsoleText& channel, std::int32_t value);

inline constexpr std::uint32_t LongestInteger = 11;  // "-2147483648"

// The hundred two-digit numbers, "00" to "99", in one read-only table.
inline constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Two digits before the given end; gives their start.
inline char* WritePair(char* end, std::uint32_t pair) {
    *--end = DigitPairs[2 * pair + 1];
    *--end = DigitPairs[2 * pair];
    return end;
}

// Decimal, minus sign for a negative value, nothing else, at start (with room for the longest);
// gives the end. Two digits at a time from the last, as std::to_chars does, but from a table of
// its own: libstdc++'s copies its table onto the stack in each call that GCC 14 and later do
// not inline.
inline char* DecimalDigits(char* start, std::int32_t value) {
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *start++ = '-';
        magnitude = 0u - magnitude;
    }
    std::uint32_t count = 1;
    std::uint32_t rest = magnitude;
    for (; rest >= 100; rest /= 100) count += 2;
    char* const end = start + count + (rest >= 10 ? 1 : 0);
    char* digit = end;
    for (; magnitude >= 100; magnitude /= 100) digit = WritePair(digit, magnitude % 100);
    if (magnitude >= 10)
        WritePair(digit, magnitude);
    else
        *--digit = static_cast<char>('0' + magnitude);
    return end;
}

// Where the longest value fits, the digits go straight into the buffer.
inline void WriteInteger(ConsoleText& channel, std::int32_t value) {
    if (IoResult == 0 && channel.position + LongestInteger <= ConsoleBufferSize) [[likely]] {
        char* const start = channel.buffer + channel.position;
        const char* const end = DecimalDigits(start, value);
        channel.position += static_cast<std::uint32_t>(end - start);
        return;
    }
    WriteIntegerAcrossBuffers(channel, value);
}

// Appends CR LF and writes the line out at once, whatever standard output is.
inline void EndLine(ConsoleText& channel) {
    WriteText(channel, "\r\n");
    FlushConsoleText(channel);
}

// Consoles with these output code pages report characters rather than bytes written, so a
// short count from them is not a failure.
bool IsUnicodeCodePage(std::uint32_t codePage);
