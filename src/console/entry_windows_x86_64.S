// The process entry of the freestanding 64-bit Windows build, named to the linker with -e:
// Windows starts the program here with no C runtime. The stack is aligned and the 32 bytes of
// shadow space that the calling convention gives every callee are reserved; an empty frame
// pointer ends the frame chain that a runtime error report walks; main never returns (the
// program ends with ExitProcess).
    .text
    .globl ProgramEntry
ProgramEntry:
    xor %ebp, %ebp
    and $-16, %rsp
    sub $32, %rsp
    call main
    hlt

// GCC makes main call __main, the C runtime's hook for running constructors; the program has
// none (all its data is constant-initialised).
    .globl __main
__main:
    ret
