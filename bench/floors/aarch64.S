// The floor on aarch64 (x86_64.S says what it is). The kernel keeps every register but x0.
#include "lines.inc"
    .text
    .globl _start
_start:
    adrp x1, lines
    add x1, x1, :lo12:lines
    adrp x3, lengths
    add x3, x3, :lo12:lengths
    mov x4, #line_count
next:
    ldrb w2, [x3], #1
    mov x0, #1                  // write(1, line, length)
    mov x8, #64
    svc #0
    cmp x0, x2
    b.ne failed
    add x1, x1, x2
    subs x4, x4, #1
    b.ne next
    mov x0, #0
    b end
failed:
    mov x0, #101
end:
    mov x8, #94                 // exit_group
    svc #0
    .section .note.GNU-stack, "", %progbits
