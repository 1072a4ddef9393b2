// The floor on riscv64 (x86_64.S says what it is). The kernel keeps every register but a0.
#include "lines.inc"
    .text
    .globl _start
_start:
    lla a1, lines
    lla a3, lengths
    li a4, line_count
next:
    lbu a2, 0(a3)
    li a0, 1                    // write(1, line, length)
    li a7, 64
    ecall
    bne a0, a2, failed
    add a1, a1, a2
    addi a3, a3, 1
    addi a4, a4, -1
    bnez a4, next
    li a0, 0
    j end
failed:
    li a0, 101
end:
    li a7, 94                   // exit_group
    ecall
    .section .note.GNU-stack, "", %progbits
