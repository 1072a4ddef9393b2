// Linux on s390x: the system call instruction and numbers of the freestanding build.
#include "system/linux_calls.h"

constinit const LinuxCallNumbers LinuxCalls{.write = 4, .rtSigaction = 174, .exitGroup = 248};

long LinuxCall(long number, long first, long second, long third, long fourth) {
    register long r1 asm("r1") = number;
    register long r2 asm("r2") = first;
    register long r3 asm("r3") = second;
    register long r4 asm("r4") = third;
    register long r5 asm("r5") = fourth;
    asm volatile("svc 0" : "+r"(r2) : "r"(r1), "r"(r3), "r"(r4), "r"(r5) : "memory");
    return r2;
}
