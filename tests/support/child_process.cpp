#include "child_process.h"

#include "settings.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

std::string PathOf(int fd) {
    char path[PATH_MAX];
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// -P keeps the count to writes on the output file: a wrapper makes writes of its own.
std::vector<std::string> Tracer(const Launch& launch) {
    if (launch.faultyWrites.empty()) return {};
    return {"strace", "-f",
            "-o",     "/dev/null",
            "-P",     PathOf(launch.output),
            "-e",     "trace=write",
            "-e",     "inject=write:" + launch.fault + ":when=" + launch.faultyWrites,
            "--"};
}

// `onTerminal`: the terminal is the child's, so that timeout must leave it in the terminal's
// foreground, where a program that sets the terminal's modes (wine's console does) may do so.
[[noreturn]] void BecomeProgram(const Launch& launch, bool onTerminal) {
    // A hang fails the run within 90 s, inside the test's own limit of 120 s, so that the test
    // says which run hung; wine, say, can wait far longer for a server.
    std::vector<std::string> words = {"timeout", "--kill-after=10", "90"};
    if (onTerminal) words.insert(words.begin() + 1, "--foreground");
    const std::vector<std::string> tracer = Tracer(launch);
    words.insert(words.end(), tracer.begin(), tracer.end());
    if (!Settings().wrapper.empty()) words.push_back(Settings().wrapper);
    words.push_back(ProgramPath());
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = launch.environment;
    for (auto& variable : variables) putenv(variable.data());

    if (launch.input == Input::Closed) close(STDIN_FILENO);
    if (launch.input == Input::Empty) dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    if (launch.output < 0) close(STDOUT_FILENO);
    if (launch.output >= 0 && launch.output != STDOUT_FILENO) dup2(launch.output, STDOUT_FILENO);
    signal(SIGPIPE, launch.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    // Windows has no such signal: under wine a file size limit must show as a failed write.
    if (UnderWine()) signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

bool UnderWine() { return Settings().underWine; }

std::string ProgramPath() { return Settings().program; }

void HarnessFault(const std::string& what) {
    std::fprintf(stderr, "array-demo tests: the harness cannot %s: %s\n", what.c_str(),
                 std::strerror(errno));
    std::exit(HarnessFailed);
}

Ending WaitFor(pid_t child) {
    if (child <= 0) HarnessFault("make a child process");
    int status = 0;
    if (waitpid(child, &status, 0) != child) HarnessFault("wait for its child");
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WTERMSIG(status)};
}

Ending RunProgram(const Launch& launch) {
    const pid_t child = fork();
    if (child == 0) BecomeProgram(launch, false);
    return WaitFor(child);
}

Ending RunProgramOnTerminal(Launch launch, std::string& shown) {
    shown.clear();
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
        HarnessFault("open a pseudo-terminal");
    const std::string name = ptsname(terminal);
    const pid_t child = fork();
    if (child == 0) {
        // A session of its own, whose controlling terminal is the first one it opens.
        setsid();
        const int own = open(name.c_str(), O_RDWR);
        termios mode{};
        tcgetattr(own, &mode);
        cfmakeraw(&mode);
        tcsetattr(own, TCSANOW, &mode);
        close(terminal);
        dup2(own, STDIN_FILENO);
        // What else the wrappers say (a shell's word on an unknown locale, say) is not shown.
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        if (launch.output < 0) launch.output = own;
        launch.input = Input::Inherited;
        BecomeProgram(launch, true);
    }
    // Read as it comes, so that no writer waits on a full terminal; the read fails once every
    // process that held the terminal has closed it.
    char chunk[4096];
    for (ssize_t n; (n = read(terminal, chunk, sizeof chunk)) != 0;) {
        if (n > 0) shown.append(chunk, static_cast<std::size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    close(terminal);
    return WaitFor(child);
}

Ending RunInChild(void (*body)(), std::string& errors) {
    const int file = TemporaryFile();
    const pid_t child = fork();
    if (child == 0) {
        dup2(file, STDERR_FILENO);
        body();
        _exit(0);
    }
    const Ending ending = WaitFor(child);
    errors = ReadAll(file);
    CloseTemporaryFile(file);
    return ending;
}

int TemporaryFile() { return TemporaryFileIn(Settings().temporaryFolder); }

int TemporaryFileIn(const std::string& folder) {
    std::string name = folder + "/array-demo-test-XXXXXX";
    const int file = mkstemp(name.data());
    if (file < 0) HarnessFault("make a temporary file in " + folder);
    return file;
}

namespace {

// `given`: the descriptor for its standard output, or -1 for a file of the harness's.
ToolRun RunToolWith(int given, std::vector<std::string> command, const std::string& folder,
                    const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (auto& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Files, not pipes: the tool never waits on a reader.
    const int output = given >= 0 ? given : TemporaryFile();
    const int errors = TemporaryFile();
    const pid_t child = fork();
    if (child == 0) {
        dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ToolRun run{WaitFor(child), given >= 0 ? "" : ReadAll(output), ReadAll(errors)};
    if (given < 0) CloseTemporaryFile(output);
    CloseTemporaryFile(errors);
    return run;
}

}  // namespace

ToolRun RunTool(std::vector<std::string> command, const std::string& folder,
                const std::vector<std::string>& environment) {
    return RunToolWith(-1, std::move(command), folder, environment);
}

ToolRun RunToolOnto(int output, std::vector<std::string> command, const std::string& folder,
                    const std::vector<std::string>& environment) {
    return RunToolWith(output, std::move(command), folder, environment);
}

Scratch::Scratch() {
    std::string name = Settings().temporaryFolder + "/array-demo-scratch-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) HarnessFault("make a temporary folder");
    path_ = name;
}

Scratch::~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ToolOutput(std::vector<std::string> command) {
    return RunTool(std::move(command)).output;
}

bool ToolInstalled(const std::string& tool) {
    if (tool.find('/') != std::string::npos) return access(tool.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    for (std::string_view folders = path != nullptr ? path : ""; !folders.empty();) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const std::string candidate = std::string(folders.substr(0, end)) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return false;
}

void CloseTemporaryFile(int fd) {
    unlink(PathOf(fd).c_str());
    close(fd);
}

std::string ReadAll(int fd) {
    std::string bytes;
    char chunk[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
    return bytes;
}
