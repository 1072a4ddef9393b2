// Linux on aarch64: the process entry of the freestanding build (linux_calls.h).
    .text
    .globl _start
    .type _start, %function
_start:
    mov x29, #0                 // ends the frame chain; the kernel has aligned the stack
    mov x30, #0
    bl main
    brk #0
    .size _start, . - _start

    .section .note.GNU-stack, "", %progbits
