// The floor for the program's job: the same twelve lines as constants, twelve raw write
// calls and exit_group, with no runtime at all. Less than this no program can do. One file for
// each processor (this is x86-64's), the lines of lines.inc; the instructions each runs are
// counted in counts.txt.
#include "lines.inc"
    .text
    .globl _start
_start:
    lea lines(%rip), %rsi
    lea lengths(%rip), %rbx
    mov $line_count, %r12d
next:
    movzbl (%rbx), %edx
    mov $1, %eax            // write(1, line, length); the kernel keeps rsi and rdx
    mov $1, %edi
    syscall
    cmp %rdx, %rax
    jne failed
    add %rdx, %rsi
    inc %rbx
    dec %r12d
    jnz next
    xor %edi, %edi
    jmp end
failed:
    mov $101, %edi
end:
    mov $231, %eax          // exit_group
    syscall
    .section .note.GNU-stack, "", @progbits
