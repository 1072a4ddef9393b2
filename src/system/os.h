// The operating-system layer: everything the console code needs from the system.
// One source per system implements it: os_linux.cpp with no C runtime, os_windows.cpp with or
// without one, os_posix.cpp on top of one.
#pragma once

#include <cstdint>

#if defined(_WIN32)
using OsHandle = void*;
#else
using OsHandle = int;
#endif

// Called once before any output: prepares the process so that every write failure comes back
// as a failed or short call rather than as a signal. Where there are signals, SIGPIPE (a reader
// that has gone) and SIGXFSZ (a file size limit) are ignored, so that the run stops with its
// runtime error report instead of being killed.
void OsStartUp();

OsHandle OsStandardOutput();

// One write call, never retried. Returns whether the call itself succeeded; `written` is the
// count the system reports, at its full width, 0 when the call failed.
bool OsWrite(OsHandle handle, const char* bytes, std::uint32_t size, std::uint64_t& written);

// The count of a system write call that returns either a count or, below zero, a failure. It
// is kept whole: narrowed to 32 bits, a count of 2^32 + n would pass for n.
constexpr std::uint64_t WrittenCount(std::int64_t result) {
    return result < 0 ? 0 : static_cast<std::uint64_t>(result);
}

// True when the handle is a console; `codePage` is then its output code page.
bool OsConsoleOutputCodePage(OsHandle handle, std::uint32_t& codePage);

// What to subtract from a run-time code address to get the address the executable's own
// symbol table gives, so that reports are stable from run to run and can be resolved.
std::uintptr_t OsCodeAddressBias();

[[noreturn]] void OsExit(std::uint32_t status);
