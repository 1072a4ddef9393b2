// bench_emulated ARCH...: for each architecture of cmake/linux-cross.txt, the program with no C
// runtime, by g++ and by clang++, measured under its user-mode emulator beside the same program
// on the C runtime and the floor (the twelve lines as constants in twelve raw writes, no runtime
// at all): instructions a run and system calls a run, by the counters of emulated_counts.h, and
// the stripped size. It reads the builds that the suite's cross-arch steps make,
// build/cross/ARCH-Release (with its floor), ARCH-clang-Release and ARCH-hosted-Release-static.
// The counters are checked first on the floor: where they count otherwise, it stops. Prints one
// table, a row for each architecture, with each count of the two builds with no C runtime judged
// against bench/aims.txt; fails where one is over. Every run has an empty environment, and every
// program runs as ./program from a folder of its own: a C library's start-up reads both, and the
// count moves with the program's path.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "emulated_counts.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

const std::string Source = ARRAY_DEMO_SOURCE_DIR;

// The run's own folder, removed on every way out; and the counts over their aim.
std::string scratch;
Words over;

[[noreturn]] void Fail(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "bench_emulated: %s\n", why.c_str());
    tool::RemoveFolder(scratch);
    std::exit(1);
}

Words Split(const std::string& text) {
    std::istringstream in(text);
    Words words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A tool's words of output, once it has exited with 0; else the run ends, naming it.
Words Output(const Words& words, const std::string& folder = "") {
    const tool::Ending ending =
        tool::Run({.words = words, .folder = folder, .kept = STDOUT_FILENO});
    if (!ending.Succeeded())
        Fail(words[0] + " failed" + (ending.failure.empty() ? "" : " (" + ending.failure + ")") +
             ": " + tool::Joined(words));
    return Split(ending.kept);
}

Words Table(const std::string& table, Words query) {
    query.insert(query.begin(), {Source + "/tools/table", Source + "/" + table});
    return Output(query);
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: bench_emulated ARCH...  (ARCH: %s; after the suite has built ARCH's "
                 "Release, clang-Release and hosted-Release-static)\n",
                 tool::Joined(Table("cmake/linux-cross.txt", {"arch"})).c_str());
    tool::RemoveFolder(scratch);
    std::exit(2);
}

// 12,345: a figure with its thousands apart.

// The count beside its aim, and the count named where it is over.
std::string Judged(long counted, long aim, const std::string& measure, const std::string& what) {
    if (counted <= aim) return " (within)";
    over.push_back(what + ": " + std::to_string(counted) + " " + measure + " against " +
                   std::to_string(aim));
    return " (OVER)";
}

struct Measured {
    emulated::Counts counts;
    long stripped = 0;
};

// EXE's counts and its size stripped by the architecture's strip, as ./program in a folder of
// its own.
Measured Measure(const std::string& exe, const std::string& emulator, const std::string& strip) {
    const std::string run = scratch + "/run", stripped = scratch + "/stripped";
    std::error_code error;
    fs::copy_file(exe, run + "/program", fs::copy_options::overwrite_existing, error);
    if (error) Fail("cannot copy " + exe + ": " + error.message());
    Measured measured{emulated::CountedRun(emulator, "./program", run, scratch), 0};
    if (!measured.counts.ran) Fail(exe + " does not run under " + emulator);
    Output({strip, "--strip-all", "-o", stripped, "./program"}, run);
    measured.stripped = static_cast<long>(fs::file_size(stripped, error));
    if (error) Fail("cannot read " + stripped + ": " + error.message());
    return measured;
}

// The counters as they count ARCH's floor: the run stops where they miscount.
void CheckFloor(const std::string& arch, const std::string& emulator, const std::string& floor) {
    emulated::Counts counted;
    const std::string fault =
        emulated::FloorFault(Source + "/tools/table", Source + "/bench/floors/counts.txt", arch,
                             emulator, floor, scratch, counted);
    if (!fault.empty()) Fail(fault);
    std::fprintf(stderr,
                 "bench_emulated: %s's floor: %ld instructions, %ld system calls, as counted\n",
                 arch.c_str(), counted.instructions, counted.calls);
}

// The three measures' cells: each build's figure, those with no C runtime (the first two)
// judged against the aims; the system calls with the execve that the emulator omits.
std::string Cells(const std::vector<Measured>& measured, const Words& exes, const Words& aims) {
    std::string cells;
    for (int measure = 0; measure < 3; ++measure) {
        cells += " |";
        for (std::size_t i = 0; i < measured.size(); ++i) {
            const emulated::Counts& counts = measured[i].counts;
            const long value = measure == 0   ? counts.instructions
                               : measure == 1 ? counts.calls
                                              : measured[i].stripped;
            cells += (i == 0 ? " " : " / ") + tool::Grouped(value);
            const std::string what = fs::relative(exes[i], Source).string();
            if (measure == 0 && i < 2)
                cells += Judged(value, std::stol(aims[0]), "instructions", what);
            if (measure == 1 && i < 2)
                cells += Judged(value + 1, std::stol(aims[1]), "calls", what);
        }
    }
    return cells;
}

std::string Row(const std::string& arch, const Words& aims) {
    const Words facts = Table("cmake/linux-cross.txt", {"arch=" + arch, "triplet", "qemu"});
    const std::string emulator = Output({Source + "/tests/launchers/qemu", facts.at(1)}).at(0);
    const std::string builds = Source + "/build/cross/" + arch;
    const Words exes = {builds + "-Release/array-demo", builds + "-clang-Release/array-demo",
                        builds + "-hosted-Release-static/array-demo",
                        builds + "-Release/bench/floor"};
    for (const std::string& exe : exes) {
        if (access(exe.c_str(), X_OK) == 0) continue;
        std::fprintf(stderr, "bench_emulated: %s is not built\n", exe.c_str());
        Usage();
    }
    CheckFloor(arch, emulator, exes[3]);
    std::vector<Measured> measured;
    for (const std::string& exe : exes)
        measured.push_back(Measure(exe, emulator, facts[0] + "-strip"));
    return "| " + arch + ": no C runtime by g++ / by clang++ / C runtime / floor" +
           Cells(measured, exes, aims) + " |";
}

void MakeScratch() {
    // Named as mktemp names its folders: the count moves with the length of the run's path.
    scratch = tool::NewFolder("tmp.XXXXXXXXXX");
    if (scratch.empty()) Fail("cannot make a temporary folder");
    std::error_code error;
    if (!fs::create_directory(scratch + "/run", error)) Fail("cannot make " + scratch + "/run");
}

}  // namespace

int main(int argc, char** argv) {
    const Words archs(argv + 1, argv + argc);
    MakeScratch();
    if (archs.empty()) Usage();
    for (const std::string& arch : archs)
        if (arch.empty() || Table("cmake/linux-cross.txt", {"arch=" + arch, "arch"}).empty())
            Usage();
    const Words aims = Table("bench/aims.txt", {"instructions", "calls"});
    std::printf("| architecture | instructions a run | system calls | stripped size (bytes) |\n");
    std::printf("| --- | ---: | ---: | ---: |\n");
    for (const std::string& arch : archs) std::printf("%s\n", Row(arch, aims).c_str());
    std::printf(
        "\nAim of a run with no C runtime: at most %s instructions and %s system calls, "
        "the execve that the emulator does not list among them.\n",
        tool::Grouped(std::stol(aims.at(0))).c_str(), aims.at(1).c_str());
    std::fflush(stdout);
    for (const std::string& count : over)
        std::fprintf(stderr, "bench_emulated: over the aim: %s\n", count.c_str());
    tool::RemoveFolder(scratch);
    return over.empty() ? 0 : 1;
}
