// Start-up, the check after each output operation, the runtime error stop and the program end.
#pragma once

#include <cstdint>

#include "console/report.h"

extern RuntimeErrorRecord RuntimeError;
extern std::uint32_t ExitStatus;

// `entryFrame` is the frame of the process entry: the backtrace of a report ends there.
void StartUp(const void* entryFrame);

// Turns a pending I/O error into a runtime error stop located at the caller. Kept a real call
// so that its return address and its caller's frame are the caller's own.
[[gnu::noinline]] void CheckIo();

[[noreturn]] void StopWithRuntimeError(std::uint16_t number, const void* address,
                                       const StackFrame* frame);

// Writes the report if a runtime error stopped the program, flushes both channels and exits
// with ExitStatus.
[[noreturn]] void EndProgram();
