// The floor for the program's job: the same twelve lines as constants, twelve raw write
// calls and exit_group, with no runtime at all. Less than this no program can do.
    .section .rodata
lines:
    .ascii "Before modificaiton\r\n"
    .ascii "Element  is 1000\r\n"
    .ascii "Element  is 2\r\n"
    .ascii "Element  is 3\r\n"
    .ascii "Element  is 17\r\n"
    .ascii "Element  is 50\r\n"
    .ascii "After modificaiton\r\n"
    .ascii "Element 0 is 1000\r\n"
    .ascii "Element 1 is 2\r\n"
    .ascii "Element 2 is 3\r\n"
    .ascii "Element 3 is 17\r\n"
    .ascii "Element 4 is 1949\r\n"
lengths:
    .byte 21, 18, 15, 15, 16, 16, 20, 19, 16, 16, 17, 19

    .text
    .globl _start
_start:
    lea lines(%rip), %rsi
    lea lengths(%rip), %rbx
    mov $12, %r12d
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
