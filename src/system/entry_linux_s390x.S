// Linux on s390x: the process entry of the freestanding build (linux_calls.h).
    .text
    .globl _start
    .type _start, @function
_start:
    lghi %r0, 0                 // a frame of the least size, where main saves its registers,
    aghi %r15, -160             // whose empty back chain ends the frame chain
    stg %r0, 0(%r15)
    brasl %r14, main
    .word 0
    .size _start, . - _start

    .section .note.GNU-stack, "", %progbits
