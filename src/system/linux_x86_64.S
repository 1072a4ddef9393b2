// Linux on x86-64: the process entry, the system call and its numbers (linux_calls.h).
    .text
    .globl _start
    .type _start, @function
_start:
    xor %ebp, %ebp              // ends the frame chain
    and $-16, %rsp
    call main
    hlt
    .size _start, . - _start

// LinuxCall(number, first, second, third, fourth)
    .globl LinuxCall
    .type LinuxCall, @function
LinuxCall:
    mov %rdi, %rax
    mov %rsi, %rdi
    mov %rdx, %rsi
    mov %rcx, %rdx
    mov %r8, %r10
    syscall
    ret
    .size LinuxCall, . - LinuxCall

// write, rt_sigaction, exit_group
    .section .rodata
    .balign 8
    .globl LinuxCalls
    .type LinuxCalls, @object
LinuxCalls:
    .quad 1, 13, 231
    .size LinuxCalls, . - LinuxCalls
    .section .note.GNU-stack, "", @progbits
