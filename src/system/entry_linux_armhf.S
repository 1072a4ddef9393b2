// Linux on 32-bit ARM (EABI): the process entry of the freestanding build (linux_calls.h), in
// ARM code, as all the program's is: the frame chain is ARM code's.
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

    .section .note.GNU-stack, "", %progbits
