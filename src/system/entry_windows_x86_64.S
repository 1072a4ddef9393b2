// The process entry of the freestanding 64-bit Windows build, named to the linker with -e:
// Windows starts the program here with no C runtime. Like every routine that calls another, it
// has a function-table entry, which says how to unwind it: the frame pointer holds the stack
// as it came, which is then aligned, and the 32 bytes of shadow space that the calling
// convention gives every callee are reserved. main never returns (the program ends with
// ExitProcess).
    .text
    .globl ProgramEntry
    .def ProgramEntry; .scl 2; .type 32; .endef
    .seh_proc ProgramEntry
ProgramEntry:
    push %rbp
    .seh_pushreg %rbp
    mov %rsp, %rbp
    .seh_setframe %rbp, 0
    and $-16, %rsp
    sub $32, %rsp
    .seh_endprologue
    call main
    hlt
    .seh_endproc

// GCC makes main call __main, the C runtime's hook for running constructors; the program has
// none (all its data is constant-initialised).
    .globl __main
    .def __main; .scl 2; .type 32; .endef
__main:
    ret
