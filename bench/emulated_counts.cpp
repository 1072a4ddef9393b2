#include "emulated_counts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <regex>
#include <sstream>

extern char** environ;

namespace emulated {

namespace {

std::vector<char*> Pointers(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

void Onto(posix_spawn_file_actions_t& actions, int fd, const std::string& path) {
    posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
}

long LinesMatching(const std::string& text, const std::regex& line) {
    std::istringstream in(text);
    long count = 0;
    for (std::string each; std::getline(in, each);) count += std::regex_search(each, line);
    return count;
}

}  // namespace

bool Succeeded(const ToolCall& call) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Onto(actions, STDOUT_FILENO, call.output.empty() ? "/dev/null" : call.output);
    if (!call.errors.empty()) Onto(actions, STDERR_FILENO, call.errors);
    if (!call.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, call.folder.c_str());
    std::vector<char*> argv = Pointers(call.words);
    std::vector<char*> envp = Pointers(call.environment);
    pid_t child = 0;
    // The tool is found on our PATH, whatever environment it gets.
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(),
                                    call.emptyEnvironment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ReadText(const std::string& path, std::string& text) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    text.clear();
    char chunk[65536];
    ssize_t n = 0;
    while ((n = read(file, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(n));
    close(file);
    return n == 0;
}

Counts CountedRun(const std::string& emulator, const std::string& exe, const std::string& folder,
                  const std::string& scratch) {
    // One instruction a block is -singlestep to qemu 7 and -one-insn-per-tb from 8.1, which
    // removed the other in 10: each reads its own variable and leaves the other's alone.
    const std::string log = scratch + "/instructions", trace = scratch + "/calls";
    const ToolCall instructions{.words = {emulator, "-d", "exec,nochain", "-D", log, exe},
                                .emptyEnvironment = true,
                                .environment = {"QEMU_SINGLESTEP=1", "QEMU_ONE_INSN_PER_TB=1"},
                                .folder = folder};
    const ToolCall calls{.words = {emulator, "-strace", exe},
                         .emptyEnvironment = true,
                         .folder = folder,
                         .errors = trace};
    Counts counts;
    std::string logged, traced;
    // The log made first, as a tool that counts nothing leaves none.
    const int made = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (made < 0) return counts;
    close(made);
    counts.ran = Succeeded(instructions) && ReadText(log, logged) && Succeeded(calls) &&
                 ReadText(trace, traced);
    counts.instructions = LinesMatching(logged, std::regex("^Trace "));
    counts.calls = LinesMatching(traced, std::regex("^[0-9]+ [a-z_0-9]+\\("));
    return counts;
}

std::string FloorFault(const std::string& table, const std::string& counts, const std::string& arch,
                       const std::string& emulator, const std::string& floor,
                       const std::string& scratch, Counts& counted) {
    const std::string row = scratch + "/row";
    std::string text;
    if (!Succeeded(
            {.words = {table, counts, "arch=" + arch, "before", "per_line", "after", "calls"},
             .output = row}) ||
        !ReadText(row, text))
        return "cannot read " + counts;
    long before = 0, perLine = 0, after = 0, calls = 0;
    if (!(std::istringstream(text) >> before >> perLine >> after >> calls))
        return counts + " counts no floor of " + arch;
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
