// Buffered text channels on standard output with a sticky I/O error.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/os.h"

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
void WriteText(ConsoleText& channel, std::string_view text);
void WriteInteger(ConsoleText& channel, std::int32_t value);
// Appends CR LF and writes the line out at once, whatever standard output is.
void EndLine(ConsoleText& channel);
void FlushConsoleText(ConsoleText& channel);

// Consoles with these output code pages report characters rather than bytes written, so a
// short count from them is not a failure.
bool IsUnicodeCodePage(std::uint32_t codePage);
