#include "tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace tool {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// "NAME=" of a variable.
std::string NameOf(const std::string& variable) {
    return variable.substr(0, variable.find('=') + 1);
}

// Ours, but for the names the call sets, then the call's.
std::vector<std::string> Environment(const Call& call) {
    std::vector<std::string> all;
    for (char** each = environ; !call.emptyEnvironment && *each != nullptr; ++each) {
        const auto set = [&](const std::string& given) { return NameOf(given) == NameOf(*each); };
        if (std::none_of(call.environment.begin(), call.environment.end(), set))
            all.push_back(*each);
    }
    all.insert(all.end(), call.environment.begin(), call.environment.end());
    return all;
}

void Onto(posix_spawn_file_actions_t& actions, int fd, const std::string& path) {
    if (!path.empty())
        posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
}

// All the pipe gives, to its end; false where a read fails.
bool ReadAll(int from, std::string& text) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(from, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

Ending Run(const Call& call) {
    Ending ending;
    int channel[2] = {-1, -1};
    if (call.kept >= 0 && pipe2(channel, O_CLOEXEC) != 0)
        return {.failure = std::string("cannot make a pipe: ") + std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Onto(actions, STDOUT_FILENO, call.output);
    Onto(actions, STDERR_FILENO, call.errors);
    if (call.kept >= 0) posix_spawn_file_actions_adddup2(&actions, channel[1], call.kept);
    if (!call.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, call.folder.c_str());
    std::vector<std::string> words = call.words, variables = Environment(call);
    std::vector<char*> argv = Pointers(words), envp = Pointers(variables);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (call.kept >= 0) close(channel[1]);
    if (failed != 0) ending.failure = std::string("cannot run it: ") + std::strerror(failed);
    if (call.kept >= 0) {
        if (!ReadAll(channel[0], ending.kept) && failed == 0)
            ending.failure = std::string("cannot read its output: ") + std::strerror(errno);
        close(channel[0]);
    }
    if (failed != 0) return ending;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return {.failure = "cannot wait for it"};
    }
    if (WIFSIGNALED(status))
        ending.failure = "it was ended by signal " + std::to_string(WTERMSIG(status));
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ending;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

std::string NewFolder(const std::string& name) {
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / name).string();
    return !error && mkdtemp(folder.data()) != nullptr ? folder : "";
}

void RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

std::string Grouped(std::uintmax_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

bool ReadText(const std::string& path, std::string& text) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    text.clear();
    const bool read = ReadAll(file, text);
    close(file);
    return read;
}

}  // namespace tool
