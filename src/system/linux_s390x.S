// Linux on s390x: the process entry, the system call and its numbers (linux_calls.h).
    .text
    .globl _start
    .type _start, @function
_start:
    lghi %r0, 0                 // a frame of the least size, where main saves its registers,
    aghi %r15, -160             // whose empty back chain ends the frame chain
    stg %r0, 0(%r15)
    brasl %r14, main
    .word 0
    .size _start, . - _start

// LinuxCall(number, first, second, third, fourth)
    .globl LinuxCall
    .type LinuxCall, @function
LinuxCall:
    lgr %r1, %r2
    lgr %r2, %r3
    lgr %r3, %r4
    lgr %r4, %r5
    lgr %r5, %r6
    svc 0
    br %r14
    .size LinuxCall, . - LinuxCall

// write, rt_sigaction, exit_group
    .section .rodata
    .balign 8
    .globl LinuxCalls
    .type LinuxCalls, @object
LinuxCalls:
    .quad 4, 174, 248
    .size LinuxCalls, . - LinuxCalls
    .section .note.GNU-stack, "", @progbits
