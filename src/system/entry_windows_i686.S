// The process entry of the freestanding 32-bit Windows build, named to the linker with -e by
// its C name, which 32-bit Windows code writes with a leading underscore: Windows starts the
// program here with no C runtime. It guarantees only 4-byte stack alignment, so the stack is
// aligned first; an empty frame pointer ends the frame chain that a runtime error report walks;
// main never returns (the program ends with ExitProcess).
    .text
    .globl _ProgramEntry
_ProgramEntry:
    xor %ebp, %ebp
    and $-16, %esp
    call _main
    hlt

// GCC makes main call __main, the C runtime's hook for running constructors; the program has
// none (all its data is constant-initialised).
    .globl ___main
___main:
    ret
