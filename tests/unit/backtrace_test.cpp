// The backtrace of a report on the real stack, whichever walk the build uses: routines that
// call one another stand in for the run routine and its callers.
#include "walks/backtrace.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_os.h"
#include "report/report.h"
#include "runtime/kept_call.h"
#include "runtime/runtime.h"
#include "support/child_process.h"
#include "support/report_text.h"

namespace {

// A call that does nothing, which the optimiser cannot remove.
[[KEPT_CALL]] void CallNothing() { asm volatile(""); }

// The frame of the routine that calls this one, taken as start-up takes the entry's; a routine
// that calls another, as start-up does, so that it has a frame of its own (clang sets up none
// on 64-bit PowerPC for one that calls nothing, and gives its caller's frame pointer there).
[[KEPT_CALL]] FramePosition FrameOfCaller() {
    CallNothing();
    return CallerFrame(__builtin_frame_address(0), __builtin_return_address(0));
}

// Reports a failure located at its caller, as a failed check does; the walk starts at `start`
// instead of the caller's frame when that is given.
[[KEPT_CALL]] void ReportFailureAtCaller(FramePosition entry, FramePosition start) {
    const FramePosition caller =
        CallerFrame(__builtin_frame_address(0), __builtin_return_address(0));
    WriteRuntimeErrorReport(ReportOutput,
                            {101, __builtin_return_address(0), start != nullptr ? start : caller},
                            entry, 0);
}

// An address as a report shows it (the unit tests' code is linked where its symbols say).
std::string Shown(const void* address) {
    char digits[8];
    FormatHex8(static_cast<std::uint32_t>(CodeAddress(reinterpret_cast<std::uintptr_t>(address))),
               digits);
    return std::string(digits, sizeof digits);
}

// Where each call of Nested returns to, by its depth, as the report must show them: the
// address just after each call, innermost first.
std::vector<std::string> returnsOf(16);

// `depth` calls of itself, all from one place, then the failure.
[[KEPT_CALL]] void Nested(int depth, FramePosition entry, FramePosition start = nullptr) {
    returnsOf[static_cast<std::size_t>(depth)] = Shown(__builtin_return_address(0));
    if (depth > 0)
        Nested(depth - 1, entry, start);
    else
        ReportFailureAtCaller(entry, start);
}

// A frame far below any that the walk runs in, gone by the time it runs: each of its callers
// takes room of its own, since a frame may take as little as 8 bytes (32-bit ARM's).
[[KEPT_CALL]] FramePosition StaleFrame(int depth) {
    volatile char room[64] = {};
    static_cast<void>(room);
    return depth > 0 ? StaleFrame(depth - 1) : FrameOfCaller();
}

// The backtrace addresses of a report, as the tests read a report.
std::vector<std::string> Backtrace(const std::string& report) {
    std::vector<std::string> backtrace;
    if (!ReadBacktrace(report, backtrace)) return {"not a report: " + report};
    return backtrace;
}

// The routine that starts the chain is the entry: its line, the return from the outermost
// call, is the last one shown, and the one before it is the recursion's.
TEST(Backtrace, GoesOutwardFrameByFrameToTheEntryAndNoFurther) {
    const struct {
        int depth;
        std::size_t lines;
    } cases[] = {{0, 1}, {1, 2}, {3, 4}, {7, 8}, {8, 9}, {12, 9}};
    for (const auto& c : cases) {
        ResetConsole();
        Nested(c.depth, FrameOfCaller());
        const std::vector<std::string> lines = Backtrace(Fake.output);
        ASSERT_EQ(lines.size(), c.lines) << "depth " << c.depth << ":\n" << Fake.output;
        const auto recursion = static_cast<std::size_t>(c.depth);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], returnsOf[i]) << "depth " << c.depth << ", line " << i;
        }
        for (std::size_t i = 1; i < lines.size() && i < recursion; ++i) {
            EXPECT_EQ(lines[i], lines[0]) << "depth " << c.depth << ", line " << i;
        }
        if (recursion > 0 && recursion < lines.size()) {
            EXPECT_NE(lines.back(), lines[0]) << "depth " << c.depth << ": entry line";
        }
        EXPECT_NE(lines.front(), "00000000") << "depth " << c.depth;
    }
}

// A position that no frame between the walk and the entry has must give no line at all, and
// must not be read: a frame record below the walk's own stack may hold anything.
TEST(Backtrace, AStartThatNoLiveFrameHasGivesNoLines) {
    const FramePosition stale = StaleFrame(40);
    const struct {
        const char* name;
        FramePosition start;
        bool entryBelow;  // the entry lies deeper than the start
    } cases[] = {
        {"a stale frame below the walk", stale, false},
        {"the entry below the start", nullptr, true},
    };
    for (const auto& c : cases) {
        ResetConsole();
        Nested(2, c.entryBelow ? stale : FrameOfCaller(), c.start);
        EXPECT_EQ(Backtrace(Fake.output), std::vector<std::string>{}) << c.name;
    }
}

// A failed check's report gives as its error address the one its caller resumes at, just after
// the call. Where that is, is noted at the very call site the check is then called from.
[[KEPT_CALL]] void NoteWhereTheCallerResumes() {
    const std::string line = Shown(__builtin_return_address(0)) + "\n";
    const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    static_cast<void>(ignored);
}

// The routine that CallFromOnePlace calls, which the optimiser cannot know, so that it keeps one
// call instruction for both.
void (*volatile routineToCall)() = nullptr;
[[KEPT_CALL]] void CallFromOnePlace() { routineToCall(); }

TEST(Report, ItsErrorAddressIsWhereTheFailedCheckReturnsTo) {
    ResetConsole();
    std::string shown;
    const Ending ending = RunInChild(
        [] {
            Fake.troubledWrite = 1;
            Fake.trouble = Trouble::Fails;
            WriteText(ProgramOutput, "line");
            EndLine(ProgramOutput);
            routineToCall = NoteWhereTheCallerResumes;
            CallFromOnePlace();
            routineToCall = CheckIo;
            CallFromOnePlace();
        },
        shown);
    EXPECT_TRUE(ending.exited && ending.statusCode == 101) << shown;
    ASSERT_GT(shown.size(), 9u) << shown;
    EXPECT_EQ(ErrorAddress(shown.substr(9)), shown.substr(0, 8)) << shown;
}

}  // namespace
