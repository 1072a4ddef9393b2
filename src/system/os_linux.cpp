// The Linux layer of the freestanding build: the program's own system calls, with no C library
// beneath them (linux_calls.h).
#include "system/linux_calls.h"
#include "system/os.h"

namespace {

constexpr long SigPipe = 13;
constexpr long SigXfsz = 25;
constexpr unsigned long SigIgnore = 1;
constexpr long SignalSetSize = 8;  // the kernel's set of 64 signals

// The kernel's own sigaction, not the C library's. Its fields lie in another order on some
// processors, but the handler comes first on all of these, and the rest are zero: the flags, the
// restorer where there is one, and the mask, which is the last.
struct KernelSigaction {
    unsigned long handler;
    unsigned long rest[2 + SignalSetSize / sizeof(unsigned long)];
};

void Ignore(long signal) {
    const KernelSigaction ignore{SigIgnore, {}};
    LinuxCall(LinuxCalls.rtSigaction, signal, reinterpret_cast<long>(&ignore), 0, SignalSetSize);
}

}  // namespace

// Kept a call of its own: start-up, which takes the entry's frame from its own, calls it, and so
// has a whole frame record on every processor (a routine that calls nothing may have none, or
// one laid out otherwise, as on riscv64).
[[gnu::noinline]] void OsStartUp() {
    Ignore(SigPipe);
    Ignore(SigXfsz);
}

OsHandle OsStandardOutput() { return 1; }

bool OsWrite(OsHandle handle, const char* bytes, std::uint32_t size, std::uint64_t& written) {
    const long result = LinuxCall(LinuxCalls.write, handle, reinterpret_cast<long>(bytes), size, 0);
    written = WrittenCount(result);
    return result >= 0;
}

bool OsConsoleOutputCodePage(OsHandle, std::uint32_t&) { return false; }

// The executable is static and not position-independent: it lies where its symbol table says.
std::uintptr_t OsCodeAddressBias() { return 0; }

void OsExit(std::uint32_t status) {
    LinuxCall(LinuxCalls.exitGroup, status, 0, 0, 0);
    __builtin_unreachable();
}
