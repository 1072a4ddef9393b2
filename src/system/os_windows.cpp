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
// its distance from the base the build shows (the linked base, or none for an image linked
// above 4 GiB, whose addresses are then offsets from its start) comes off.
std::uintptr_t OsCodeAddressBias() {
    return reinterpret_cast<std::uintptr_t>(&__ImageBase) - SHOWN_IMAGE_BASE;
}

void OsExit(std::uint32_t status) { ExitProcess(status); }
