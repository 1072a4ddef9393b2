// The floor for the program's job: the same twelve lines as constants, twelve raw write
// calls and exit_group, with no runtime at all. Less than this no program can do.

// line TEXT: the text and CR LF among the lines, its length among the lengths, counted by the
// assembler.
    .macro line text
    .pushsection .rodata.lines, "a"
0:
    .ascii "\text"
    .ascii "\r\n"
1:
    .popsection
    .pushsection .rodata.lengths, "a"
    .byte 1b - 0b
    .popsection
    .endm

    .pushsection .rodata.lines, "a"
lines:
    .popsection
    .pushsection .rodata.lengths, "a"
lengths:
    .popsection
    line "Before modificaiton"
    line "Element  is 1000"
    line "Element  is 2"
    line "Element  is 3"
    line "Element  is 17"
    line "Element  is 50"
    line "After modificaiton"
    line "Element 0 is 1000"
    line "Element 1 is 2"
    line "Element 2 is 3"
    line "Element 3 is 17"
    line "Element 4 is 1949"
    .pushsection .rodata.lengths, "a"
    .set line_count, . - lengths
    .popsection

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
