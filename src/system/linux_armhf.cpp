// Linux on 32-bit ARM (EABI): the system call instruction and numbers of the freestanding
// build.
#include "system/linux_calls.h"

constinit const LinuxCallNumbers LinuxCalls{.write = 4, .rtSigaction = 174, .exitGroup = 248};

long LinuxCall(long number, long first, long second, long third, long fourth) {
    register long r7 asm("r7") = number;
    register long r0 asm("r0") = first;
    register long r1 asm("r1") = second;
    register long r2 asm("r2") = third;
    register long r3 asm("r3") = fourth;
    asm volatile("svc #0" : "+r"(r0) : "r"(r7), "r"(r1), "r"(r2), "r"(r3) : "memory");
    return r0;
}
