// The process entry of the freestanding Linux build: the kernel starts the program here, with
// no C library to set anything up. An empty frame pointer ends the frame chain that a runtime
// error report walks; the stack is aligned as the calling convention wants it; main never
// returns (the program ends with exit_group).
    .text
    .globl _start
    .type _start, @function
_start:
    xor %ebp, %ebp
    and $-16, %rsp
    call main
    hlt
    .size _start, . - _start
    .section .note.GNU-stack, "", @progbits
