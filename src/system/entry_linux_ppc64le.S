// Linux on 64-bit little-endian PowerPC (ELFv2): the process entry of the freestanding build
// (linux_calls.h).
    .abiversion 2
    .text
    .globl _start
    .type _start, @function
_start:
    bcl 20, 31, 1f              // the TOC pointer, from where this code lies, which every
1:  mflr 12                     // routine entered at its local entry relies on
    addis 2, 12, (.TOC. - 1b)@ha
    addi 2, 2, (.TOC. - 1b)@l
    clrrdi 1, 1, 4
    li 0, 0                     // a frame of the least size, where main saves its return
    stdu 0, -32(1)              // address, whose empty back chain ends the frame chain
    bl main
    nop
    trap
    .size _start, . - _start

    .section .note.GNU-stack, "", %progbits
