// Start-up, the check after each output operation, the runtime error stop and the program end.
#pragma once

#include <cstdint>

#include "console/report.h"

extern RuntimeErrorRecord RuntimeError;
extern std::uint32_t ExitStatus;

// `entryFrame` is the frame of the process entry: the backtrace of a report ends there.
void StartUp(const void* entryFrame);

// The stop behind a failed check. It never returns, yet neither says so nor lets the compiler
// find out: each check then keeps a call of its own, followed by code of the checking
// routine, so the return address lies just after that check, inside that routine, and the
// caller's frame is that routine's own.
[[gnu::noipa]] void StopAtFailedCheck();

// Turns a pending I/O error into a runtime error stop located at the caller. It follows every
// output operation, so the check itself is inline and costs a compare.
inline void CheckIo() {
    if (IoResult != 0) [[unlikely]]
        StopAtFailedCheck();
}

[[noreturn]] void StopWithRuntimeError(std::uint16_t number, const void* address,
                                       const StackFrame* frame);

// Writes the report if a runtime error stopped the program, flushes both channels and exits
// with ExitStatus.
[[noreturn]] void EndProgram();
