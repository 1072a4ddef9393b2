// Runs the built executable as a child process on descriptors that a test sets up.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

enum class Input { Inherited, Closed, Empty };

struct Launch {
    std::vector<std::string> arguments;  // given to the program itself
    Input input = Input::Inherited;
    int output = -1;  // descriptor to become standard output; -1 closes it
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool ignoreSigpipe = false;
    // When set, strace makes these writes to the file that is standard output go wrong, so
    // that the program sees a real failure: `faultyWrites` numbers them as strace's `when`
    // does ("3" the third, "3..4" the third and fourth, "3..5+2" the third and fifth), and
    // `fault` says how (strace's "error=EIO", or "retval=5" for a write that takes 5 bytes).
    std::string faultyWrites;
    std::string fault = "error=EIO";
    // Variables set for the program (and whatever starts it), such as LC_ALL, which wine reads
    // for a console's code page, or LD_PRELOAD.
    std::vector<std::string> environment;
};

struct Ending {
    bool exited;     // false: killed by a signal, or never started
    int statusCode;  // the exit status, or the signal
};

// The ending of `child`, and of no other process. A failed fork (-1), or a wait that fails, is
// the harness's fault (HarnessFault).
Ending WaitFor(pid_t child);

// The executable under test: ARRAY_DEMO from the environment, else the one built beside the
// tests. ARRAY_DEMO_WRAPPER, when set, names a program to start it with (tests/launchers/wine32, or
// an emulator); ARRAY_DEMO_UNDER_WINE says that the program is a Windows one under wine.
std::string ProgramPath();
bool UnderWine();

// Every run is bounded in time, so that a run that hangs fails instead of stalling the suite.
// Made once: a status that the program never gives (neither 0 nor 101) fails the test.
Ending RunProgram(const Launch& launch);

// The same run with a new pseudo-terminal as its controlling terminal and standard input, and
// as its standard output too unless `launch.output` names another (the terminal in raw mode: no
// line ends are converted); standard error is /dev/null. `shown` gets every byte that reached
// the terminal, until the last process that held it has closed it.
Ending RunProgramOnTerminal(Launch launch, std::string& shown);

// Runs `body` in a child process of the tests, its standard error a fresh file: the child's
// ending, with what it wrote there in `errors`. A body that returns ends the child with 0.
Ending RunInChild(void (*body)(), std::string& errors);

// A tool's whole run, as `command` (the tool, then its words) with no shell between, its
// standard input empty: from `folder` where one is given, with `environment` (NAME=VALUE) set.
struct ToolRun {
    Ending ending;
    std::string output;  // its standard output
    std::string errors;  // its standard error
};
ToolRun RunTool(std::vector<std::string> command, const std::string& folder = "",
                const std::vector<std::string>& environment = {});
// The same, its standard output the descriptor `output` (a file or device the test opened), so
// that the run's `output` stays empty.
ToolRun RunToolOnto(int output, std::vector<std::string> command, const std::string& folder = "",
                    const std::vector<std::string>& environment = {});

// What a tool prints on its standard output; its standard error is dropped.
std::string ToolOutput(std::vector<std::string> command);

// Whether the command `tool` is on the PATH (or is a path to one).
bool ToolInstalled(const std::string& tool);

// A call of the harness's own that failed (a fork, a temporary file, a pipe, a terminal): it
// says which and why, and ends the tests with HarnessFailed, a status the program never gives;
// no program ran, so nothing is blamed on it.
inline constexpr int HarnessFailed = 3;
[[noreturn]] void HarnessFault(const std::string& what);

// A fresh empty file, in the tests' temporary folder or in `folder`; CloseTemporaryFile closes
// and removes it. One that cannot be made is the harness's fault.
int TemporaryFile();
int TemporaryFileIn(const std::string& folder);
void CloseTemporaryFile(int fd);

// A fresh folder in the tests' temporary folder, removed with it; one that cannot be made is
// the harness's fault.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
std::string ReadAll(int fd);
