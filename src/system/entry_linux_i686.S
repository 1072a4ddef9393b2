// Linux on 32-bit x86: the process entry of the freestanding build (linux_calls.h).
    .text
    .globl _start
    .type _start, @function
_start:
    xor %ebp, %ebp              // ends the frame chain
    and $-16, %esp
    call main
    hlt
    .size _start, . - _start

    .section .note.GNU-stack, "", %progbits
