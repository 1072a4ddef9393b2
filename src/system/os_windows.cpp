#include <windows.h>

#include "system/os.h"

// Linker-provided start of this executable's image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

void OsStartUp() {}

OsHandle OsStandardOutput() { return GetStdHandle(STD_OUTPUT_HANDLE); }

bool OsWrite(OsHandle handle, const char* bytes, std::uint32_t size, std::uint64_t& written) {
    DWORD count = 0;
    const bool succeeded = WriteFile(handle, bytes, size, &count, nullptr) != 0;
    written = succeeded ? count : 0;
    return succeeded;
}

bool OsConsoleOutputCodePage(OsHandle handle, std::uint32_t& codePage) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode) == 0) return false;
    codePage = GetConsoleOutputCP();
    return true;
}

// Report addresses are the file's own symbol-table addresses wherever the loader put the image:
// its distance from the base it was linked at comes off. A 64-bit image is linked above 4 GiB,
// beyond the report's eight digits, so there the whole base comes off and addresses are
// offsets from the image's start.
std::uintptr_t OsCodeAddressBias() {
    constexpr std::uint64_t linkedBase = LINKED_IMAGE_BASE;
    constexpr auto shownBase =
        static_cast<std::uintptr_t>(linkedBase <= 0xFFFFFFFF ? linkedBase : 0);
    return reinterpret_cast<std::uintptr_t>(&__ImageBase) - shownBase;
}

void OsExit(std::uint32_t status) { ExitProcess(status); }
