// Linux on 64-bit little-endian PowerPC: the system call instruction and numbers of the
// freestanding build.
#include "system/linux_calls.h"

constinit const LinuxCallNumbers LinuxCalls{.write = 4, .rtSigaction = 173, .exitGroup = 234};

// The kernel marks a failure in condition register field 0 and returns a positive error
// number: negated here, as the other processors give it.
long LinuxCall(long number, long first, long second, long third, long fourth) {
    register long r0 asm("r0") = number;
    register long r3 asm("r3") = first;
    register long r4 asm("r4") = second;
    register long r5 asm("r5") = third;
    register long r6 asm("r6") = fourth;
    asm volatile("sc\n\tbns+ 1f\n\tneg 3, 3\n1:"
                 : "+r"(r0), "+r"(r3), "+r"(r4), "+r"(r5), "+r"(r6)
                 :
                 : "r7", "r8", "r9", "r10", "r11", "r12", "cr0", "ctr", "xer", "memory");
    return r3;
}
