// The built program, run as a child process against real descriptors.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"

namespace {

// Compares what the program writes with this table, both when a run completes and when a chosen
// write, a closed or full output or a file size limit stops it. Most tests fill in a Launch, run
// it through RunToFile and get back the ending and the output; the socket and refused-output tests
// call RunProgram themselves because they need their own descriptor. FirstLines gives the text
// expected before a failure, and ReportAddresses parses what follows it. FunctionAt then turns
// those addresses into routine names.
const std::vector<std::string> Lines = {
    "Before modificaiton\r\n", "Element  is 1000\r\n",  "Element  is 2\r\n",
    "Element  is 3\r\n",       "Element  is 17\r\n",    "Element  is 50\r\n",
    "After modificaiton\r\n",  "Element 0 is 1000\r\n", "Element 1 is 2\r\n",
    "Element 2 is 3\r\n",      "Element 3 is 17\r\n",   "Element 4 is 1949\r\n",
};

// Nothing checks count, so it must not exceed Lines.size(). FirstLines(0) is empty, which is what
// precedes a failure of the first line.
std::string FirstLines(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += Lines[i];
    return text;
}

bool IsHex8(const std::string& text, std::size_t at) {
    // The length is tested first, so the loop never indexes past the text and a cut-off address is
    // simply no match. Lower-case digits do not match either.
    if (text.size() < at + 8) return false;
    for (std::size_t i = at; i < at + 8; ++i)
        if (std::string_view("0123456789ABCDEF").find(text[i]) == std::string_view::npos)
            return false;
    return true;
}

// The addresses of a runtime error report, the error address first, then the backtrace;
// nothing when the text is not exactly such a report with one to nine backtrace lines.
std::vector<std::string> ReportAddresses(const std::string& text) {
    const std::string head = "Runtime error 101 at $";
    // Once the head and its eight digits match, at cannot lie beyond the end of the text, so the
    // compare below cannot throw.
    if (text.compare(0, head.size(), head) != 0 || !IsHex8(text, head.size())) return {};
    const std::string address = text.substr(head.size(), 8);
    std::size_t at = head.size() + 8;
    // The first line under the head must repeat the error address: two line ends of 2, "  $" of 3
    // and 8 digits make 15 characters. It is matched here but not added again, so the list holds
    // the error address once.
    if (text.compare(at, 2 + 3 + 8 + 2, "\r\n  $" + address + "\r\n") != 0) return {};
    at += 2 + 3 + 8 + 2;
    std::vector<std::string> addresses = {address};
    // IsHex8 must come before the line-end compare: it proves that at + 11 is within the text.
    // Each backtrace line takes 3 + 8 + 2 = 13 characters.
    while (text.compare(at, 3, "  $") == 0 && IsHex8(text, at + 3) &&
           text.compare(at + 11, 2, "\r\n") == 0) {
        addresses.push_back(text.substr(at + 3, 8));
        at += 13;
    }
    const std::size_t backtrace = addresses.size() - 1;
    // What is left must be exactly one empty line, so a report that is cut short or followed by
    // more text gives an empty list, as does one without a backtrace.
    if (backtrace < 1 || backtrace > 9 || text.substr(at) != "\r\n") return {};
    return addresses;
}

struct Captured {
    // statusCode is the exit status when exited is true; the failure messages below print it as a
    // signal number otherwise.
    Ending ending;
    std::string output;
};

// Launch is taken by value, so setting its output here leaves the caller's copy alone. The file is
// read before CloseTemporaryFile gives it up.
Captured RunToFile(Launch launch) {
    const int file = TemporaryFile();
    launch.output = file;
    const Ending ending = RunProgram(launch);
    Captured captured{ending, ReadAll(file)};
    CloseTemporaryFile(file);
    return captured;
}

Launch FailingWrite(int number) {
    Launch launch;
    launch.failingWrite = number;
    return launch;
}

TEST(CompleteRun, WritesTheTwelveLinesAndExitsZero) {
    // Ties the table to the size limit test below, whose 207 is one byte less than this total.
    ASSERT_EQ(FirstLines(Lines.size()).size(), 208u);
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        Input input;
    } cases[] = {
        {"plain", {}, Input::Inherited},
        {"with arguments", {"a", "--help", "", "-1"}, Input::Inherited},
        {"standard input closed", {}, Input::Closed},
        {"standard input at end of file", {"x"}, Input::Empty},
    };
    for (const auto& c : cases) {
        Launch launch;
        launch.arguments = c.arguments;
        launch.input = c.input;
        const Captured run = RunToFile(launch);
        EXPECT_TRUE(run.ending.exited) << c.name;
        EXPECT_EQ(run.ending.statusCode, 0) << c.name;
        EXPECT_EQ(run.output, FirstLines(Lines.size())) << c.name;
    }
}

// On a sequenced-packet socket every write arrives as one message of its own.
TEST(CompleteRun, WritesEachLineInOneWrite) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    Launch launch;
    launch.output = ends[1];
    const Ending ending = RunProgram(launch);
    // This end must be closed before the reading loop: with no writer left, recv returns 0 after
    // the last queued message instead of blocking.
    close(ends[1]);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.statusCode, 0);

    std::vector<std::string> messages;
    char message[512];
    for (ssize_t n; (n = recv(ends[0], message, sizeof message, 0)) > 0;)
        messages.emplace_back(message, static_cast<std::size_t>(n));
    close(ends[0]);
    EXPECT_EQ(messages, Lines);
}

TEST(FailedWrite, StopsAtThatLineWithTheReport) {
    for (std::size_t line = 1; line <= Lines.size(); ++line) {
        const Captured run = RunToFile(FailingWrite(static_cast<int>(line)));
        EXPECT_TRUE(run.ending.exited) << "line " << line;
        EXPECT_EQ(run.ending.statusCode, 101) << "line " << line;
        const std::string earlier = FirstLines(line - 1);
        // Stops the test when the output is shorter than the earlier lines, since substr at
        // earlier.size() would then throw.
        ASSERT_EQ(run.output.substr(0, earlier.size()), earlier) << "line " << line;
        EXPECT_FALSE(ReportAddresses(run.output.substr(earlier.size())).empty())
            << "line " << line << ":\n"
            << run.output;
    }
}

// ARRAY_DEMO_ADDR2LINE names the addr2line for the executable's format, and
// ARRAY_DEMO_IMAGE_BASE what to add to a report's address to get the symbol table's.
std::string FunctionAt(const std::string& address) {
    const char* tool = std::getenv("ARRAY_DEMO_ADDR2LINE");
    const char* base = std::getenv("ARRAY_DEMO_IMAGE_BASE");
    const unsigned long long location =
        std::stoull(address, nullptr, 16) + (base != nullptr ? std::stoull(base, nullptr, 0) : 0);
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%llx", location);
    // With debug information, -i lists the routines inlined at the address innermost first,
    // each on a line before its location: the routine the code lies in comes last.
    const std::string text = ToolOutput(std::string(tool != nullptr ? tool : "addr2line") +
                                        " -C -f -i -e '" + ProgramPath() + "' " + hex);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    // Demangled names carry their parameters, debug information names alone do not.
    const std::string name = lines.size() >= 2 ? lines[lines.size() - 2] : text;
    return name.substr(0, name.find('('));
}

TEST(FailedWrite, ReportLocatesTheFailedLineInTheRunRoutine) {
    const Captured first = RunToFile(FailingWrite(3));
    const Captured again = RunToFile(FailingWrite(3));
    const std::string report = first.output.substr(FirstLines(2).size());
    EXPECT_EQ(again.output.substr(FirstLines(2).size()), report)
        << "a report must not change from run to run";

    const std::vector<std::string> addresses = ReportAddresses(report);
    // ReportAddresses gives an empty list for a malformed report, so this must stop the test
    // before the two elements are indexed.
    ASSERT_GE(addresses.size(), 2u) << report;
    EXPECT_EQ(FunctionAt(addresses[0]), "RunDemo") << report;
    EXPECT_EQ(FunctionAt(addresses[1]), "main") << report;
}

// Opening succeeds but each write fails with ENOSPC, as on a full disk. The caller closes the
// descriptor.
int DevFull() { return open("/dev/full", O_WRONLY); }

TEST(FailedWrite, EveryKindOfRefusedOutputEndsWith101) {
    const struct {
        const char* name;
        bool pipeReaderGone;
        bool ignoreSigpipe;
        bool closed;
    } cases[] = {
        {"disk full", false, false, false},
        {"standard output closed", false, false, true},
        {"pipe reader gone, SIGPIPE at its default", true, false, false},
        {"pipe reader gone, SIGPIPE ignored", true, true, false},
    };
    for (const auto& c : cases) {
        Launch launch;
        launch.ignoreSigpipe = c.ignoreSigpipe;
        int ends[2] = {-1, -1};
        if (c.pipeReaderGone) {
            ASSERT_EQ(pipe(ends), 0);
            // With the read end gone before the program starts, its first write already meets a
            // broken pipe, so the outcome does not depend on timing.
            close(ends[0]);
            launch.output = ends[1];
        } else if (!c.closed) {
            launch.output = DevFull();
        }
        const Ending ending = RunProgram(launch);
        if (launch.output >= 0) close(launch.output);
        // Exiting is checked apart from the status because SIGPIPE at its default action would
        // kill a process that does nothing about it.
        EXPECT_TRUE(ending.exited) << c.name << ": killed by signal " << ending.statusCode;
        EXPECT_EQ(ending.statusCode, 101) << c.name;
    }
}

TEST(FailedWrite, AFileSizeLimitStopsTheRunAtTheLineItCuts) {
    const std::size_t twoLines = FirstLines(2).size();
    const struct {
        const char* name;
        rlim_t limit;
    } cases[] = {
        {"limit inside the third line", twoLines + 5},
        {"limit at the end of the second line", twoLines},
        {"limit inside the first line", 1},
        {"limit one byte short of the whole run", 207},
    };
    for (const auto& c : cases) {
        Launch launch;
        launch.fileSizeLimit = c.limit;
        const Captured run = RunToFile(launch);
        EXPECT_TRUE(run.ending.exited) << c.name << ": killed by signal " << run.ending.statusCode;
        EXPECT_EQ(run.ending.statusCode, 101) << c.name;
        // The file keeps exactly the bytes that fit: a limit of 39 + 5 = 44 leaves two lines and 5
        // bytes of the third. The report cannot show here, as it would lie past the limit.
        EXPECT_EQ(run.output, FirstLines(Lines.size()).substr(0, c.limit)) << c.name;
    }
}

}  // namespace
