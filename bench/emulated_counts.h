// The benchmark's two counters of a run under qemu's user-mode emulator, which bench_emulated
// measures with and the checks that run on this machine hold to the floor's own counts:
// instructions (-d exec,nochain with one instruction a block: a log line for each instruction
// run) and system calls (-strace: a line for each on its standard error).
#pragma once

#include <string>
#include <vector>

namespace emulated {

struct Counts {
    bool ran = false;  // false: a run failed, or its log could not be read
    long instructions = 0;
    long calls = 0;
};

// One run's counts of EXE under EMULATOR, in an empty environment, from FOLDER ("" for here);
// SCRATCH holds the logs. A C library's start-up reads both environment and path.
Counts CountedRun(const std::string& emulator, const std::string& exe, const std::string& folder,
                  const std::string& scratch);

// Why the counters miscount ARCH's floor, whose counts COUNTS (bench/floors/counts.txt) gives
// through TABLE (tools/table); "" where they count right. `counted` gets what they gave.
std::string FloorFault(const std::string& table, const std::string& counts, const std::string& arch,
                       const std::string& emulator, const std::string& floor,
                       const std::string& scratch, Counts& counted);

}  // namespace emulated
