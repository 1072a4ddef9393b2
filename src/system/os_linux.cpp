// The Linux x86-64 layer of the freestanding build: the program's own system calls, with no C
// library beneath them.
#include "system/os.h"

namespace {

constexpr long SysWrite = 1;
constexpr long SysRtSigaction = 13;
constexpr long SysExitGroup = 231;
constexpr long SigPipe = 13;
constexpr long SigXfsz = 25;
constexpr unsigned long SigIgnore = 1;

// The kernel's own sigaction layout, not the C library's.
struct KernelSigaction {
    unsigned long handler;
    unsigned long flags;
    unsigned long restorer;
    unsigned long mask;
};

long SystemCall(long number, long first, long second, long third, long fourth = 0) {
    long result;
    asm volatile("mov %5, %%r10\n\tsyscall"
                 : "=a"(result)
                 : "a"(number), "D"(first), "S"(second), "d"(third), "r"(fourth)
                 : "rcx", "r10", "r11", "memory");
    return result;
}

void Ignore(long signal) {
    const KernelSigaction ignore{SigIgnore, 0, 0, 0};
    SystemCall(SysRtSigaction, signal, reinterpret_cast<long>(&ignore), 0, sizeof ignore.mask);
}

}  // namespace

void OsStartUp() {
    Ignore(SigPipe);
    Ignore(SigXfsz);
}

OsHandle OsStandardOutput() { return 1; }

// The kernel returns a count, or a negative error number.
bool OsWrite(OsHandle handle, const char* bytes, std::uint32_t size, std::uint64_t& written) {
    const long result = SystemCall(SysWrite, handle, reinterpret_cast<long>(bytes), size);
    written = WrittenCount(result);
    return result >= 0;
}

bool OsConsoleOutputCodePage(OsHandle, std::uint32_t&) { return false; }

// The executable is static and not position-independent: it lies where its symbol table says.
std::uintptr_t OsCodeAddressBias() { return 0; }

void OsExit(std::uint32_t status) {
    SystemCall(SysExitGroup, status, 0, 0);
    __builtin_unreachable();
}
