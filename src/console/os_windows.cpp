#include <windows.h>

#include "console/os.h"

// Linker-provided start of this executable's image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

void OsStartUp() {}

OsHandle OsStandardOutput() { return GetStdHandle(STD_OUTPUT_HANDLE); }

bool OsWrite(OsHandle handle, const char* bytes, std::uint32_t size, std::uint32_t& written) {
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

// A 32-bit image lies where its symbol table says, so its addresses are shown as they are; a
// 64-bit one lies above 4 GiB, so its addresses are shown as offsets from the image's start.
std::uintptr_t OsCodeAddressBias() {
#if defined(_WIN64)
    return reinterpret_cast<std::uintptr_t>(&__ImageBase);
#else
    return 0;
#endif
}

void OsExit(std::uint32_t status) { ExitProcess(status); }
