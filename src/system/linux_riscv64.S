// Linux on riscv64: the process entry, the system call and its numbers (linux_calls.h).
    .text
    .globl _start
    .type _start, @function
_start:
    .option push                // the global pointer, which relaxed accesses to small data use,
    .option norelax             // set without relaxation, which would use it
    lla gp, __global_pointer$
    .option pop
    li s0, 0                    // ends the frame chain; the kernel has aligned the stack
    li ra, 0
    call main
    unimp
    .size _start, . - _start

// LinuxCall(number, first, second, third, fourth)
    .globl LinuxCall
    .type LinuxCall, @function
LinuxCall:
    mv a7, a0
    mv a0, a1
    mv a1, a2
    mv a2, a3
    mv a3, a4
    ecall
    ret
    .size LinuxCall, . - LinuxCall

// write, rt_sigaction, exit_group
    .section .rodata
    .balign 8
    .globl LinuxCalls
    .type LinuxCalls, @object
LinuxCalls:
    .quad 64, 134, 94
    .size LinuxCalls, . - LinuxCalls
    .section .note.GNU-stack, "", @progbits
