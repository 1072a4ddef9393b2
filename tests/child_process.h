// Runs the built executable as a child process on descriptors that a test sets up.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

enum class Input { Inherited, Closed, Empty };

struct Launch {
    std::vector<std::string> arguments;  // given to the program itself
    Input input = Input::Inherited;
    int output = -1;  // descriptor to become standard output; -1 closes it
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool ignoreSigpipe = false;
    // When set, the write with this number (1 for the first) to the file that is standard
    // output fails with EIO: strace injects the failure, so the program sees a real one.
    int failingWrite = 0;
};

struct Ending {
    bool exited;     // false: killed by a signal
    int statusCode;  // the exit status, or the signal
};

// The executable under test: ARRAY_DEMO from the environment, else the one built beside the
// tests. ARRAY_DEMO_WRAPPER, when set, names a program to start it with (wine, say).
std::string ProgramPath();

Ending RunProgram(const Launch& launch);

// A fresh empty file; CloseTemporaryFile closes and removes it.
int TemporaryFile();
void CloseTemporaryFile(int fd);
std::string ReadAll(int fd);
std::string ToolOutput(const std::string& command);
