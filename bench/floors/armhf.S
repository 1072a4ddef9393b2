// The floor on 32-bit ARM (x86_64.S says what it is), in ARM code. The kernel keeps every
// register but r0.
#include "lines.inc"
    .syntax unified
    .arm
    .text
    .globl _start
_start:
    ldr r1, =lines
    ldr r3, =lengths
    mov r4, #line_count
next:
    ldrb r2, [r3], #1
    mov r0, #1                  // write(1, line, length)
    mov r7, #4
    svc #0
    cmp r0, r2
    bne failed
    add r1, r1, r2
    subs r4, r4, #1
    bne next
    mov r0, #0
    b end
failed:
    mov r0, #101
end:
    mov r7, #248                // exit_group
    svc #0
    .ltorg
    .section .note.GNU-stack, "", %progbits
