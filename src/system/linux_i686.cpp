// Linux on 32-bit x86: the system call instruction and numbers of the freestanding build.
#include "system/linux_calls.h"

constinit const LinuxCallNumbers LinuxCalls{.write = 4, .rtSigaction = 174, .exitGroup = 252};

long LinuxCall(long number, long first, long second, long third, long fourth) {
    long result;
    asm volatile("int $0x80"
                 : "=a"(result)
                 : "a"(number), "b"(first), "c"(second), "d"(third), "S"(fourth)
                 : "memory");
    return result;
}
