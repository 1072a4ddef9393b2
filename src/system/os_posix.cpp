/*
 * Implements the system layer on POSIX calls; a failed write comes back as false with a count of
 * 0, and nothing is retried.
 */
#include <link.h>
#include <signal.h>
#include <unistd.h>

#include "system/os.h"

void OsStartUp() {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

OsHandle OsStandardOutput() { return STDOUT_FILENO; }

bool OsWrite(OsHandle handle, const char* bytes, std::uint32_t size, std::uint64_t& written) {
    const ssize_t result = write(handle, bytes, size);
    written = WrittenCount(result);
    return result >= 0;
}

bool OsConsoleOutputCodePage(OsHandle, std::uint32_t&) { return false; }

std::uintptr_t OsCodeAddressBias() {
    // The first object that dl_iterate_phdr reports is the executable itself.
    std::uintptr_t bias = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
            // A nonzero return ends the iteration, so no shared library's load address overwrites
            // the executable's.
            return 1;
        },
        &bias);
    return bias;
}

// _exit runs no atexit handlers and flushes no stdio buffers, so pending text must be written
// before this.
void OsExit(std::uint32_t status) { _exit(static_cast<int>(status)); }
