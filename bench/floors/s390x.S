// The floor on s390x (x86_64.S says what it is). The kernel keeps every register but r2.
#include "lines.inc"
    .text
    .globl _start
_start:
    larl %r7, lines
    larl %r8, lengths
    lghi %r9, line_count
next:
    llgc %r4, 0(%r8)
    lghi %r2, 1                 // write(1, line, length)
    lgr %r3, %r7
    svc 4
    cgr %r2, %r4
    jne failed
    agr %r7, %r4
    aghi %r8, 1
    brctg %r9, next
    lghi %r2, 0
    j end
failed:
    lghi %r2, 101
end:
    svc 248                     // exit_group
    .section .note.GNU-stack, "", %progbits
