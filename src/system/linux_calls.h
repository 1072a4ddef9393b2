// What the Linux layer of the freestanding build needs of each processor: its system call
// instruction and numbers (linux_PROCESSOR.cpp), and its process entry (entry_linux_PROCESSOR.S).
// The kernel starts the program at the entry with no C library to set anything up: the entry
// ends the frame chain that a runtime error report walks, aligns the stack as the calling
// convention wants it, and calls main, which never returns (the program ends with exit_group).
// The entry is assembler of its own, not a C++ source's: a link-time optimised link would not
// see its call of main.
#pragma once

// The numbers of the three calls the program makes, which differ from processor to processor.
struct LinuxCallNumbers {
    long write;
    long rtSigaction;
    long exitGroup;
};
extern const LinuxCallNumbers LinuxCalls;

// One system call: a count or zero, or a negative error number, as the kernel returns it.
long LinuxCall(long number, long first, long second, long third, long fourth);
