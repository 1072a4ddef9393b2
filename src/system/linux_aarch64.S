// Linux on aarch64: the process entry, the system call and its numbers (linux_calls.h).
    .text
    .globl _start
    .type _start, %function
_start:
    mov x29, #0                 // ends the frame chain; the kernel has aligned the stack
    mov x30, #0
    bl main
    brk #0
    .size _start, . - _start

// LinuxCall(number, first, second, third, fourth)
    .globl LinuxCall
    .type LinuxCall, %function
LinuxCall:
    mov x8, x0
    mov x0, x1
    mov x1, x2
    mov x2, x3
    mov x3, x4
    svc #0
    ret
    .size LinuxCall, . - LinuxCall

// write, rt_sigaction, exit_group
    .section .rodata
    .balign 8
    .globl LinuxCalls
    .type LinuxCalls, %object
LinuxCalls:
    .quad 64, 134, 94
    .size LinuxCalls, . - LinuxCalls
    .section .note.GNU-stack, "", %progbits
