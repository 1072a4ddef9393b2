// Linux on riscv64: the system call instruction and numbers of the freestanding build.
#include "system/linux_calls.h"

constinit const LinuxCallNumbers LinuxCalls{.write = 64, .rtSigaction = 134, .exitGroup = 94};

long LinuxCall(long number, long first, long second, long third, long fourth) {
    register long a7 asm("a7") = number;
    register long a0 asm("a0") = first;
    register long a1 asm("a1") = second;
    register long a2 asm("a2") = third;
    register long a3 asm("a3") = fourth;
    asm volatile("ecall" : "+r"(a0) : "r"(a7), "r"(a1), "r"(a2), "r"(a3) : "memory");
    return a0;
}
