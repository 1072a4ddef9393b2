/*
 * Runs a program twice under the emulator, once for each counter, and turns each log into a figure
 * by counting the lines that match a pattern. FloorFault puts a program of known cost through the
 * same CountedRun and compares both figures exactly, so a change to the log patterns or emulator
 * options shows there first.
 */
#include "emulated_counts.h"

#include <fcntl.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "tool_run.h"

namespace emulated {

namespace {

long LinesMatching(const std::string& text, const std::regex& line) {
    std::istringstream in(text);
    long count = 0;
    // A line adds one at most, however often the pattern occurs in it.
    for (std::string each; std::getline(in, each);) count += std::regex_search(each, line);
    return count;
}

bool Succeeded(const tool::Call& call) { return tool::Run(call).Succeeded(); }

}  // namespace

Counts CountedRun(const std::string& emulator, const std::string& exe, const std::string& folder,
                  const std::string& scratch) {
    // One instruction a block is -singlestep to qemu 7 and -one-insn-per-tb from 8.1, which
    // removed the other in 10: each reads its own variable and leaves the other's alone.
    const std::string log = scratch + "/instructions", trace = scratch + "/calls";
    // Without nochain the emulator jumps straight between translated blocks, and repeated blocks
    // would go unlogged.
    const tool::Call instructions{.words = {emulator, "-d", "exec,nochain", "-D", log, exe},
                                  .emptyEnvironment = true,
                                  .environment = {"QEMU_SINGLESTEP=1", "QEMU_ONE_INSN_PER_TB=1"},
                                  .folder = folder,
                                  .output = "/dev/null"};
    const tool::Call calls{.words = {emulator, "-strace", exe},
                           .emptyEnvironment = true,
                           .folder = folder,
                           .output = "/dev/null",
                           .errors = trace};
    Counts counts;
    std::string logged, traced;
    // The log made first, as a tool that counts nothing leaves none.
    const int made = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (made < 0) return counts;
    close(made);
    // The order matters: the first failure skips the rest, leaving later texts empty, so the two
    // figures mean something only where ran is true.
    counts.ran = Succeeded(instructions) && tool::ReadText(log, logged) && Succeeded(calls) &&
                 tool::ReadText(trace, traced);
    counts.instructions = LinesMatching(logged, std::regex("^Trace "));
    // A call's line opens with a process number, then the name and its bracket, as in "123
    // write(".
    counts.calls = LinesMatching(traced, std::regex("^[0-9]+ [a-z_0-9]+\\("));
    return counts;
}

std::string FloorFault(const std::string& table, const std::string& counts, const std::string& arch,
                       const std::string& emulator, const std::string& floor,
                       const std::string& scratch, Counts& counted) {
    const tool::Ending row =
        tool::Run({.words = {table, counts, "arch=" + arch, "before", "per_line", "after", "calls"},
                   .kept = STDOUT_FILENO});
    if (!row.Succeeded()) return "cannot read " + counts;
    const std::string& text = row.kept;
    long before = 0, perLine = 0, after = 0, calls = 0;
    // Reading stops at the first missing or non-numeric word, so an empty row ends here too.
    if (!(std::istringstream(text) >> before >> perLine >> after >> calls))
        return counts + " counts no floor of " + arch;
    // The per-line cost is paid twelve times: 5 before, 6 a line and 3 after would make 5 + 72 + 3
    // = 80.
    const long instructions = before + 12 * perLine + after;
    counted = CountedRun(emulator, floor, "", scratch);
    if (!counted.ran) return floor + " does not run under " + emulator;
    if (counted.instructions == instructions && counted.calls == calls) return "";
    return "the floor of " + arch + " runs " + std::to_string(instructions) +
           " instructions and makes " + std::to_string(calls) +
           " system calls; the counters give " + std::to_string(counted.instructions) + " and " +
           std::to_string(counted.calls);
}

}  // namespace emulated
