// Linux on x86-64: the process entry of the freestanding build (linux_calls.h).
    .text
    .globl _start
    .type _start, @function
_start:
    xor %ebp, %ebp              // ends the frame chain
    and $-16, %rsp
    call main
    hlt
    .size _start, . - _start

    .section .note.GNU-stack, "", %progbits
