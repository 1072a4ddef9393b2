// The process entry of the freestanding ARM64 Windows build, named to the linker with -e: Windows
// starts the program here with no C runtime. Like every routine that calls another, it lays
// down its frame record (x29, x30), which x29 then points at, and has a function-table entry
// that says so. main never returns (the program ends with ExitProcess).
    .text
    .globl ProgramEntry
    .def ProgramEntry; .scl 2; .type 32; .endef
    .p2align 2
    .seh_proc ProgramEntry
ProgramEntry:
    stp x29, x30, [sp, #-16]!
    .seh_save_fplr_x 16
    mov x29, sp
    .seh_set_fp
    .seh_endprologue
    bl main
    brk #0xf000
    .seh_endproc
