// A frame record as the program's own code lays it down on x86, x86-64 and ARM64 with frame
// pointers kept: the caller's frame pointer, then the return address into the caller.
#pragma once

struct StackFrame {
    const StackFrame* next;
    const void* returnAddress;
};
