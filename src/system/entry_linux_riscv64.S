// Linux on riscv64: the process entry of the freestanding build (linux_calls.h).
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

    .section .note.GNU-stack, "", %progbits
