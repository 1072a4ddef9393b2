// The built program, run as a child process against real descriptors.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/child_process.h"
#include "support/report_text.h"
#include "support/settings.h"
#include "support/source_place.h"
#include "terminal_screen.h"

namespace {

const std::vector<std::string> Lines = {
    "Before modificaiton\r\n", "Element  is 1000\r\n",  "Element  is 2\r\n",
    "Element  is 3\r\n",       "Element  is 17\r\n",    "Element  is 50\r\n",
    "After modificaiton\r\n",  "Element 0 is 1000\r\n", "Element 1 is 2\r\n",
    "Element 2 is 3\r\n",      "Element 3 is 17\r\n",   "Element 4 is 1949\r\n",
};

std::string FirstLines(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += Lines[i];
    return text;
}

struct Captured {
    Ending ending;
    std::string output;
};

Captured RunToFile(Launch launch) {
    const int file = TemporaryFile();
    launch.output = file;
    const Ending ending = RunProgram(launch);
    Captured captured{ending, ReadAll(file)};
    CloseTemporaryFile(file);
    return captured;
}

Launch FaultyWrites(std::string when, std::string fault = "error=EIO") {
    Launch launch;
    launch.faultyWrites = std::move(when);
    launch.fault = std::move(fault);
    return launch;
}

// What follows the lines before `line` when that line's write fails; a run that does not give
// those lines whole fails the test, with what it did give.
std::string ReportOfFailedLine(std::size_t line) {
    const Captured run = RunToFile(FaultyWrites(std::to_string(line)));
    const std::string earlier = FirstLines(line - 1);
    if (run.output.compare(0, earlier.size(), earlier) == 0)
        return run.output.substr(earlier.size());
    ADD_FAILURE() << "line " << line
                  << " failed: " << (run.ending.exited ? "exit status " : "signal ")
                  << run.ending.statusCode << ", output:\n"
                  << run.output;
    return {};
}

TEST(CompleteRun, WritesTheTwelveLinesAndExitsZero) {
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

// On a datagram socket every write arrives as one datagram of its own, an empty write as an
// empty one; with the run over, the queue holds them all, and then nothing (a datagram socket
// has no end of file that an empty datagram could be taken for).
TEST(CompleteRun, WritesEachLineInOneWrite) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, ends), 0) << "the harness: no socket pair";
    Launch launch;
    launch.output = ends[1];
    const Ending ending = RunProgram(launch);
    close(ends[1]);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.statusCode, 0);

    std::vector<std::string> writes;
    char message[512];
    ssize_t n;
    while ((n = recv(ends[0], message, sizeof message, MSG_DONTWAIT)) >= 0)
        writes.emplace_back(message, static_cast<std::size_t>(n));
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << std::strerror(errno);
    close(ends[0]);
    EXPECT_EQ(writes, Lines);
}

TEST(FailedWrite, StopsAtThatLineWithTheReport) {
    SKIP_WITHOUT("strace");
    for (std::size_t line = 1; line <= Lines.size(); ++line) {
        const Captured run = RunToFile(FaultyWrites(std::to_string(line)));
        EXPECT_TRUE(run.ending.exited) << "line " << line;
        EXPECT_EQ(run.ending.statusCode, 101) << "line " << line;
        const std::string earlier = FirstLines(line - 1);
        ASSERT_EQ(run.output.substr(0, earlier.size()), earlier) << "line " << line;
        EXPECT_FALSE(ReportAddresses(run.output.substr(earlier.size())).empty())
            << "line " << line << ":\n"
            << run.output;
    }
}

// A write that takes 5 bytes of a line stops the run as a refused one does, at the same check.
// strace answers it without writing anything, so the report comes right after the earlier
// lines.
TEST(FailedWrite, AShortWriteStopsTheRunAtThatLine) {
    SKIP_WITHOUT("strace");
    for (const std::size_t line : {1u, 3u, 12u}) {
        const Captured run = RunToFile(FaultyWrites(std::to_string(line), "retval=5"));
        EXPECT_TRUE(run.ending.exited) << "line " << line;
        EXPECT_EQ(run.ending.statusCode, 101) << "line " << line;
        EXPECT_EQ(run.output, FirstLines(line - 1) + ReportOfFailedLine(line)) << "line " << line;
    }
}

// The call whose return address a report shows: the address lies just after the call, so one
// byte back is the call itself. The report base is what to add to a report's address to get
// the symbol table's, in the file whose debug information to read (support/settings.h).
SourcePlace CallAt(const std::string& address) {
    const unsigned long long call = std::stoull(address, nullptr, 16) - 1 + Settings().reportBase;
    return PlaceOf(Settings().symbols, call);
}

// The source line `number` of a file. A released build names its sources under a fixed
// folder, which stands for these sources.
std::string ProgramSourceLine(std::string file, int number) {
    const std::string& folder = Settings().sourceFolder;
    if (!folder.empty() && file.rfind(folder + "/", 0) == 0)
        file = ARRAY_DEMO_SOURCE_DIR + file.substr(folder.size());
    return SourceLine(file, number);
}

// A failed line shows at the check after its line end. The run routine has four such checks:
// after the first heading, in the first listing, after the second heading, in the second
// listing; each failed line must be reported at its own, and the backtrace must be the one
// line into the process entry, main, and nothing beyond it.
TEST(FailedWrite, EachLineIsReportedAtTheCheckAfterItsLineEnd) {
    SKIP_WITHOUT("strace");
    SKIP_WITHOUT(Symbolizer());
    const std::size_t siteOfLine[] = {0, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3};
    int siteLines[4] = {};
    for (std::size_t line = 1; line <= Lines.size(); ++line) {
        const std::string report = ReportOfFailedLine(line);
        const std::vector<std::string> addresses = ReportAddresses(report);
        ASSERT_GE(addresses.size(), 2u) << "line " << line << ":\n" << report;
        const SourcePlace check = CallAt(addresses[0]);
        EXPECT_EQ(check.function, "RunDemo") << "line " << line << ":\n" << report;
        EXPECT_EQ(ProgramSourceLine(check.file, check.line), "CheckIo();")
            << "line " << line << " reported at " << check.file << ":" << check.line;
        EXPECT_EQ(ProgramSourceLine(check.file, check.line - 1), "EndLine(ProgramOutput);")
            << "line " << line << " reported at " << check.file << ":" << check.line;
        EXPECT_EQ(addresses.size(), 2u) << "line " << line << ": the backtrace goes past main";
        EXPECT_EQ(CallAt(addresses[1]).function, "main") << "line " << line << ":\n" << report;

        int& site = siteLines[siteOfLine[line - 1]];
        if (site == 0) site = check.line;
        EXPECT_EQ(check.line, site) << "line " << line << " is not reported with its listing";
    }
    EXPECT_LT(siteLines[0], siteLines[1]) << "the first heading and listing share a check";
    EXPECT_LT(siteLines[1], siteLines[2]) << "the first listing and second heading share a check";
    EXPECT_LT(siteLines[2], siteLines[3]) << "the second heading and listing share a check";
}

TEST(FailedWrite, AReportIsTheSameFromRunToRun) {
    SKIP_WITHOUT("strace");
    EXPECT_EQ(ReportOfFailedLine(3), ReportOfFailedLine(3));
}

// Nothing checks the report's own writes: once one fails, the rest of the report is dropped,
// and the exit status is still the one of the failed line.
TEST(FailedWrite, AFailedReportLineSilencesTheRestOfTheReport) {
    SKIP_WITHOUT("strace");
    const std::string report = ReportOfFailedLine(3);
    const std::string reportHead = report.substr(0, report.find("\r\n") + 2);
    const struct {
        const char* name;
        const char* faultyWrites;
        std::string reportLeft;
    } cases[] = {
        {"the report's first line fails", "3..4", ""},
        {"the report's second line fails", "3..5+2", reportHead},
    };
    for (const auto& c : cases) {
        const Captured run = RunToFile(FaultyWrites(c.faultyWrites));
        EXPECT_TRUE(run.ending.exited) << c.name;
        EXPECT_EQ(run.ending.statusCode, 101) << c.name;
        EXPECT_EQ(run.output, FirstLines(2) + c.reportLeft) << c.name;
    }
}

// A failed write whose error number is the length of what it was to write: where the kernel
// returns its error number positive and marks the failure apart (64-bit PowerPC), a lost mark
// would pass it for the whole count. EISDIR is the first line's length, EPIPE the report's
// first line's.
TEST(FailedWrite, AnErrorNumberOfTheLinesLengthIsNoCount) {
    SKIP_WITHOUT("strace");
    const std::string report = ReportOfFailedLine(1);
    ASSERT_EQ(Lines[0].size(), std::size_t{EISDIR});
    ASSERT_EQ(report.find("\r\n") + 2, std::size_t{EPIPE}) << report;
    const struct {
        const char* name;
        const char* faultyWrites;
        const char* fault;
        std::string output;
    } cases[] = {
        {"the first line fails with EISDIR", "1", "error=EISDIR", report},
        {"the third line and the report's first line fail with EPIPE", "3..4", "error=EPIPE",
         FirstLines(2)},
    };
    for (const auto& c : cases) {
        const Captured run = RunToFile(FaultyWrites(c.faultyWrites, c.fault));
        EXPECT_TRUE(run.ending.exited) << c.name;
        EXPECT_EQ(run.ending.statusCode, 101) << c.name;
        EXPECT_EQ(run.output, c.output) << c.name;
    }
}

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
            if (pipe(ends) != 0) HarnessFault("make a pipe");
            close(ends[0]);
            launch.output = ends[1];
        } else if (!c.closed) {
            launch.output = DevFull();
        }
        const Ending ending = RunProgram(launch);
        if (launch.output >= 0) close(launch.output);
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
        EXPECT_EQ(run.output, FirstLines(Lines.size()).substr(0, c.limit)) << c.name;
    }
}

std::vector<std::string> ShownLines(std::size_t count) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < count; ++i) rows.push_back(Lines[i].substr(0, Lines[i].size() - 2));
    return rows;
}

// Under wine a terminal gives the program a console, whose output code page comes from LC_ALL:
// 437 for C, 65001 (UTF-8) for a language with no code page of its own, such as hi_IN.
const char* const OemConsole = "LC_ALL=C";
const char* const UnicodeConsole = "LC_ALL=hi_IN.UTF-8";

// On a terminal, a console under wine with either code page, the run shows the twelve lines.
TEST(Terminal, ShowsTheTwelveLinesOnIt) {
    SKIP_WITHOUT("tmux");
    for (const char* locale : {OemConsole, UnicodeConsole}) {
        Launch launch;
        launch.environment = {locale};
        std::string shown;
        const Ending ending = RunProgramOnTerminal(launch, shown);
        EXPECT_TRUE(ending.exited) << locale;
        EXPECT_EQ(ending.statusCode, 0) << locale;
        EXPECT_EQ(Screen(shown), ShownLines(Lines.size())) << locale << ", shown:\n" << shown;
        // wine's console draws the text; elsewhere the terminal gets the bytes as they are.
        if (!UnderWine()) {
            EXPECT_EQ(shown, FirstLines(Lines.size())) << locale;
        }
    }
}

// With a terminal beside it, a console whose output code page is UTF-8 under wine, and standard
// output redirected to a file, a write that comes back short but successful is a failed one all
// the same: a short count is forgiven only to a console, and standard output is none. Under
// wine the shim cuts the third write to 5 bytes and fails wine's own retry of the rest;
// elsewhere strace answers the third write with 5, writing nothing.
TEST(Terminal, AShortWriteToAFileBesideItStopsTheRun) {
    SKIP_WITHOUT("tmux");
    Launch launch;
    launch.environment = {UnicodeConsole};
    std::string cut = FirstLines(2);
    if (UnderWine()) {
        const std::string& shim = Settings().shortWriteShim;
        ASSERT_EQ(access(shim.c_str(), R_OK), 0)
            << "under wine a short write needs the shim, ARRAY_DEMO_SHORT_WRITE_SHIM: " << shim;
        launch.environment.push_back("LD_PRELOAD=" + shim);
        launch.environment.push_back("ARRAY_DEMO_SHORT_WRITE=3");
        cut += Lines[2].substr(0, 5);
    } else {
        SKIP_WITHOUT("strace");
        launch.faultyWrites = "3";
        launch.fault = "retval=5";
    }
    const int file = TemporaryFile();
    launch.output = file;
    std::string shown;
    const Ending ending = RunProgramOnTerminal(launch, shown);
    const std::string output = ReadAll(file);
    CloseTemporaryFile(file);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.statusCode, 101);
    ASSERT_EQ(output.substr(0, cut.size()), cut) << output;
    EXPECT_FALSE(ReportAddresses(output.substr(cut.size())).empty()) << output;
    EXPECT_EQ(Screen(shown), std::vector<std::string>{}) << "shown:\n" << shown;
}

}  // namespace
