// Linux on x86-64: the system call instruction and numbers of the freestanding build.
#include "system/linux_calls.h"

constinit const LinuxCallNumbers LinuxCalls{.write = 1, .rtSigaction = 13, .exitGroup = 231};

long LinuxCall(long number, long first, long second, long third, long fourth) {
    register long r10 asm("r10") = fourth;
    long result;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(first), "S"(second), "d"(third), "r"(r10)
                 : "rcx", "r11", "memory");
    return result;
}
