/*
 * Carries a run from opening both output channels to process exit. A pending I/O error passes from
 * CheckIo through StopWithRuntimeError to EndProgram, which reports it before exiting. StartUp
 * must run first, since the report needs its channel and outermost frame.
 */
#include "console/runtime.h"

constinit RuntimeErrorRecord RuntimeError{};
constinit std::uint32_t ExitStatus = 0;

namespace {
constinit const StackFrame* OutermostFrame = nullptr;
}

void StartUp(const void* entryFrame) {
    OsStartUp();
    OutermostFrame = static_cast<const StackFrame*>(entryFrame);
    const OsHandle output = OsStandardOutput();
    OpenConsoleText(ProgramOutput, output);
    OpenConsoleText(ReportOutput, output);
}

void CheckIo() {
    if (IoResult == 0) return;
    const std::uint16_t number = IoResult;
    // Cleared before the stop, because the report's own writes do nothing while it is set.
    IoResult = 0;
    const auto* own = static_cast<const StackFrame*>(__builtin_frame_address(0));
    StopWithRuntimeError(number, __builtin_return_address(0), own->next);
}

void StopWithRuntimeError(std::uint16_t number, const void* address, const StackFrame* frame) {
    RuntimeError = {number, address, frame};
    ExitStatus = number;
    EndProgram();
}

void EndProgram() {
    if (RuntimeError.address != nullptr)
        WriteRuntimeErrorReport(ReportOutput, RuntimeError, OutermostFrame, OsCodeAddressBias());
    FlushConsoleText(ProgramOutput);
    FlushConsoleText(ReportOutput);
    OsExit(ExitStatus);
}
