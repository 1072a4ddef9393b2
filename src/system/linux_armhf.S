// Linux on 32-bit ARM (EABI): the process entry, the system call and its numbers
// (linux_calls.h). ARM code, as all the program's is: the frame chain is ARM code's.
    .syntax unified
    .arm
    .text
    .globl _start
    .type _start, %function
_start:
    mov fp, #0                  // ends the frame chain; the kernel has aligned the stack
    mov lr, #0
    bl main
    udf #0
    .size _start, . - _start

// LinuxCall(number, first, second, third, fourth), the last on the stack; r7 is the caller's.
    .globl LinuxCall
    .type LinuxCall, %function
LinuxCall:
    push {r7}
    mov r7, r0
    mov r0, r1
    mov r1, r2
    mov r2, r3
    ldr r3, [sp, #4]
    svc #0
    pop {r7}
    bx lr
    .size LinuxCall, . - LinuxCall

// The compiler's division helpers call these on a division by zero; the support library's own
// raise a signal through the C library. The program divides by no variable that may be zero:
// one would stop it at once.
    .globl __aeabi_idiv0
    .globl __aeabi_ldiv0
    .type __aeabi_idiv0, %function
    .type __aeabi_ldiv0, %function
__aeabi_idiv0:
__aeabi_ldiv0:
    udf #0
    .size __aeabi_idiv0, . - __aeabi_idiv0
    .size __aeabi_ldiv0, . - __aeabi_ldiv0

// write, rt_sigaction, exit_group
    .section .rodata
    .balign 4
    .globl LinuxCalls
    .type LinuxCalls, %object
LinuxCalls:
    .long 4, 174, 248
    .size LinuxCalls, . - LinuxCalls
    .section .note.GNU-stack, "", %progbits
