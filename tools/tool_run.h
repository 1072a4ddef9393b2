// What the programs that measure and check runs (the benchmark's, the docs' figures) share: a
// tool's run, by posix_spawn with no shell between (its standard input empty, its output where
// the call sends it, its ending told back), a folder of their own, and how they write words
// and figures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tool {

struct Call {
    std::vector<std::string> words{};        // the program, found on our PATH, and its words
    bool emptyEnvironment = false;           // none of ours
    std::vector<std::string> environment{};  // NAME=VALUE, over ours (all of it where empty)
    std::string folder{};                    // where it runs; "" for here
    std::string output{};                    // the file its standard output fills; "" for ours
    std::string errors{};                    // the same of its errors
    int kept = -1;                           // the descriptor whose text comes back; -1, none
};

struct Ending {
    std::string failure{};  // why it did not run to an exit of its own; "" where it did
    int status = 0;         // its exit status
    std::string kept{};     // its text on the kept descriptor
    bool Succeeded() const { return failure.empty() && status == 0; }
};

Ending Run(const Call& call);

// The words on one line, a blank apart: a call's, for what its failure says.
std::string Joined(const std::vector<std::string>& words);

// A folder of the run's own in the temporary folder, named as NAME with its last X's made
// unique (mkdtemp); "" where none can be made. RemoveFolder removes one and all in it.
std::string NewFolder(const std::string& name);
void RemoveFolder(const std::string& folder);

// N with commas between groups of three digits: "12,345".
std::string Grouped(std::uintmax_t n);

// The file's whole text; false where it cannot be read.
bool ReadText(const std::string& path, std::string& text);

}  // namespace tool
