// The floor on 64-bit little-endian PowerPC (x86_64.S says what it is), linked below 2 GiB.
// The kernel may change r0 and r3 to r12: the loop keeps its own in r29 to r31.
#include "lines.inc"
    .abiversion 2
    .text
    .globl _start
_start:
    lis 29, lines@ha
    addi 29, 29, lines@l
    lis 30, lengths@ha
    addi 30, 30, lengths@l
    li 31, line_count
next:
    lbz 5, 0(30)
    mr 4, 29
    li 3, 1                     // write(1, line, length)
    li 0, 4
    sc
    bso failed
    cmpd 3, 5
    bne failed
    add 29, 29, 5
    addi 30, 30, 1
    addic. 31, 31, -1
    bne next
    li 3, 0
    b end
failed:
    li 3, 101
end:
    li 0, 234                   // exit_group
    sc
    .section .note.GNU-stack, "", %progbits
