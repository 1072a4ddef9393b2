// Start-up, the check after each output operation, the runtime error stop and the program end.
#pragma once

#include <cstdint>

#include "report/report.h"
#include "runtime/kept_call.h"
#include "walks/backtrace.h"

extern RuntimeErrorRecord RuntimeError;
extern std::uint32_t ExitStatus;

// Called by the process entry before anything else: prepares the process and opens the
// channels. The caller's frame is the entry frame, where the backtrace of a report ends.
[[KEPT_CALL]] void StartUp();

// Turns a pending I/O error into a runtime error stop located at the caller: the address just
// after this call, and the caller's frame. Returns normally while nothing is pending.
[[KEPT_CALL]] void CheckIo();

[[noreturn]] void StopWithRuntimeError(std::uint16_t number, const void* address,
                                       FramePosition frame);

// Writes the report if a runtime error stopped the program, flushes both channels and exits
// with ExitStatus.
[[noreturn]] void EndProgram();
