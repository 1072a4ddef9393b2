/*
 * A runtime error stores its record, takes its number as the exit status, then ends through
 * EndProgram like a normal finish. StartUp must come first: it opens both channels and fixes where
 * a backtrace ends.
 */
#include "runtime/runtime.h"

constinit RuntimeErrorRecord RuntimeError{};
constinit std::uint32_t ExitStatus = 0;

namespace {
constinit FramePosition EntryFrame = nullptr;
}

void StartUp() {
    EntryFrame = CallerFrame(__builtin_frame_address(0), __builtin_return_address(0));
    OsStartUp();
    const OsHandle output = OsStandardOutput();
    OpenConsoleText(ProgramOutput, output);
    OpenConsoleText(ReportOutput, output);
}

void CheckIo() {
    if (IoResult == 0) return;
    const std::uint16_t number = IoResult;
    IoResult = 0;
    StopWithRuntimeError(number, __builtin_return_address(0),
                         CallerFrame(__builtin_frame_address(0), __builtin_return_address(0)));
}

void StopWithRuntimeError(std::uint16_t number, const void* address, FramePosition frame) {
    RuntimeError = {number, address, frame};
    ExitStatus = number;
    EndProgram();
}

void EndProgram() {
    if (RuntimeError.address != nullptr)
        WriteRuntimeErrorReport(ReportOutput, RuntimeError, EntryFrame, OsCodeAddressBias());
    // Both channels write to one handle, so this order puts pending program text before pending
    // report text.
    FlushConsoleText(ProgramOutput);
    FlushConsoleText(ReportOutput);
    OsExit(ExitStatus);
}
