// The floor on 32-bit x86 (x86_64.S says what it is). The kernel keeps every register but
// eax.
#include "lines.inc"
    .text
    .globl _start
_start:
    mov $lines, %ecx
    mov $lengths, %esi
    mov $line_count, %edi
next:
    movzbl (%esi), %edx
    mov $4, %eax                // write(1, line, length)
    mov $1, %ebx
    int $0x80
    cmp %edx, %eax
    jne failed
    add %edx, %ecx
    inc %esi
    dec %edi
    jnz next
    xor %ebx, %ebx
    jmp end
failed:
    mov $101, %ebx
end:
    mov $252, %eax              // exit_group
    int $0x80
    .section .note.GNU-stack, "", %progbits
