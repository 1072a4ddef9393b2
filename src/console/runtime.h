// Start-up, the check after each output operation, the runtime error stop and the program end.
#pragma once

#include <cstdint>

#include "console/report.h"

extern RuntimeErrorRecord RuntimeError;
extern std::uint32_t ExitStatus;

// `entryFrame` is the frame of the process entry: the backtrace of a report ends there.
void StartUp(const void* entryFrame);

// A routine whose return address and caller's frame locate a failed check must stay a call of
// its own at every site, with nothing of it seen by the optimiser: GCC's noipa says so;
// clang has no such attribute, and for it noinline is the equivalent.
#if defined(__clang__)
#define KEPT_CALL gnu::noinline
#else
#define KEPT_CALL gnu::noipa
#endif

// Turns a pending I/O error into a runtime error stop located at the caller: the address just
// after this call, and the caller's frame. Returns normally while nothing is pending.
[[KEPT_CALL]] void CheckIo();
#undef KEPT_CALL

[[noreturn]] void StopWithRuntimeError(std::uint16_t number, const void* address,
                                       const StackFrame* frame);

// Writes the report if a runtime error stopped the program, flushes both channels and exits
// with ExitStatus.
[[noreturn]] void EndProgram();
