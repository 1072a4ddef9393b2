// Linux on 32-bit x86: the process entry, the system call and its numbers (linux_calls.h).
    .text
    .globl _start
    .type _start, @function
_start:
    xor %ebp, %ebp              // ends the frame chain
    and $-16, %esp
    call main
    hlt
    .size _start, . - _start

// LinuxCall(number, first, second, third, fourth), its arguments on the stack; ebx and esi are
// the caller's.
    .globl LinuxCall
    .type LinuxCall, @function
LinuxCall:
    push %ebx
    push %esi
    mov 12(%esp), %eax
    mov 16(%esp), %ebx
    mov 20(%esp), %ecx
    mov 24(%esp), %edx
    mov 28(%esp), %esi
    int $0x80
    pop %esi
    pop %ebx
    ret
    .size LinuxCall, . - LinuxCall

// write, rt_sigaction, exit_group
    .section .rodata
    .balign 4
    .globl LinuxCalls
    .type LinuxCalls, @object
LinuxCalls:
    .long 4, 174, 252
    .size LinuxCalls, . - LinuxCalls
    .section .note.GNU-stack, "", @progbits
