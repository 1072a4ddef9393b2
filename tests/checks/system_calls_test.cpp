// Without a C runtime a run makes the system calls of its job and no others: the two signal
// dispositions, one write per line, the exit, its standard output a file that gets the table's
// 208 bytes. Natively strace lists them from the program's exec on (prlimit's own calls come
// before it), the address space limited to 256 KiB, so that nothing is allocated. Under the
// emulator that ARRAY_DEMO_EMULATOR names, the emulator lists the program's calls itself
// (-strace, on standard error), from the first after exec; its own calls, and its own memory,
// are not the program's.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "images/image_files.h"
#include "support/child_process.h"

namespace {

using Calls = std::vector<std::string>;

struct Traced {
    ToolRun run;
    Calls calls;
};

// strace's lines from the program's exec on, each call by its name and any other line (a
// signal's) as it is; not its "+++" line, which says how the program ended.
Traced Native(const std::string& exe) {
    Scratch scratch;
    const std::string trace = scratch.path() + "/trace";
    Traced traced{RunTool({"strace", "-o", trace, "prlimit", "--as=262144", "--", exe}), {}};
    std::istringstream lines(TextOf(trace));
    const std::regex call("^([a-z_0-9]+)\\(.*");
    bool started = false;
    for (std::string line; std::getline(lines, line);) {
        started = started || line.starts_with("execve(\"" + exe + "\",");
        if (started && !line.starts_with("+++ "))
            traced.calls.push_back(std::regex_replace(line, call, "$1"));
    }
    return traced;
}

// The emulator's lines of the program's calls: its process, then the call.
Traced Emulated(const std::string& emulator, const std::string& exe) {
    Traced traced{RunTool({emulator, "-strace", exe}), {}};
    std::istringstream lines(traced.run.errors);
    const std::regex call("^[0-9]+ ([a-z_0-9]+)\\(.*");
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, call)) traced.calls.push_back(match[1]);
    return traced;
}

TEST(SystemCalls, AreTheRunsJobAlone) {
    const std::string exe = Given("ARRAY_DEMO"), emulator = GivenIfAny("ARRAY_DEMO_EMULATOR");
    Calls expected = {"rt_sigaction", "rt_sigaction"};
    expected.insert(expected.end(), 12, "write");
    expected.push_back("exit_group");
    if (emulator.empty()) expected.insert(expected.begin(), "execve");
    const Traced traced = emulator.empty() ? Native(exe) : Emulated(emulator, exe);
    EXPECT_TRUE(ExitedWith(traced.run.ending, 0)) << traced.run.errors;
    EXPECT_EQ(traced.run.output.size(), 208U);
    EXPECT_EQ(traced.calls, expected);
}

}  // namespace
