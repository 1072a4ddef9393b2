// Linux on 64-bit little-endian PowerPC (ELFv2): the process entry, the system call and its
// numbers (linux_calls.h).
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

// LinuxCall(number, first, second, third, fourth): the kernel marks a failure in condition
// register field 0 and returns a positive error number, negated here as elsewhere.
    .globl LinuxCall
    .type LinuxCall, @function
LinuxCall:
    mr 0, 3
    mr 3, 4
    mr 4, 5
    mr 5, 6
    mr 6, 7
    sc
    bnslr+
    neg 3, 3
    blr
    .size LinuxCall, . - LinuxCall

// write, rt_sigaction, exit_group
    .section .rodata
    .balign 8
    .globl LinuxCalls
    .type LinuxCalls, @object
LinuxCalls:
    .quad 4, 173, 234
    .size LinuxCalls, . - LinuxCalls
    .section .note.GNU-stack, "", @progbits
