// Measures array-demo side by side with the floor (the same twelve lines as constants in twelve
// raw writes, no runtime at all) and a peer (the same job as a plain static C program), and
// prints a table with the ratios to the floor and the goals; then, for each Windows executable
// given, its imports and stripped size:
//   bench_run ARRAY_DEMO FLOOR PEER WALL_TIME [WINDOWS_EXE...]
// BENCH_ROUNDS sets how many alternated runs the wall time takes (1 to 1000000, default 2000).
// Every measured run has an empty environment, so that a C library's start-up, which reads it,
// costs the same wherever the benchmark runs. The figures are printed, never judged: it fails
// only when it cannot measure, naming the tool that failed it. A wrong call, told before
// anything is measured, gives its usage alone.
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "image_facts.h"
#include "tool_run.h"

namespace {

const std::string Source = ARRAY_DEMO_SOURCE_DIR;
const char* const Command = "bench_run ARRAY_DEMO FLOOR PEER WALL_TIME [WINDOWS_EXE...]";

// The benchmark's own folder, removed on every way out.
std::string scratch;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "bench_run: %s\n", why.c_str());
    tool::RemoveFolder(scratch);
    std::exit(1);
}

// An item added to a list, after the separator where the list has items: "a b", "a,b".
void Append(std::string& list, const std::string& item, char separator) {
    if (!list.empty()) list += separator;
    list += item;
}

// What the tool wrote on its kept descriptor, once it has exited with 0; else the run ends,
// naming it (and showing its errors, where they were kept).
std::string Output(const tool::Call& call) {
    const tool::Ending ending = tool::Run(call);
    if (ending.Succeeded()) return ending.kept;
    if (call.kept == STDERR_FILENO) std::fputs(ending.kept.c_str(), stderr);
    const std::string why = !ending.failure.empty()
                                ? ending.failure
                                : "it exited with " + std::to_string(ending.status);
    Fail(call.words[0] + " failed, " + why + ": " + tool::Joined(call.words));
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool IsNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A figure as the tool gave it: a tool that gives none ends the run.
std::string Figure(const std::string& text, const std::string& none) {
    if (!IsNumber(text)) Fail(none);
    return text;
}

struct Figures {
    std::string instructions, calls, writes, order, heapCalls, peakMemory, strippedSize;
    std::string wallTime, faults;
};

std::string Instructions(const std::string& exe) {
    const std::string said =
        Output({.words = {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", exe},
                .emptyEnvironment = true,
                .output = "/dev/null",
                .kept = STDERR_FILENO});
    for (const std::string& line : Lines(said)) {
        if (line.find("Collected :") != std::string::npos)
            return Figure(Words(line).back(), "valgrind counted no instructions of " + exe);
    }
    Fail("valgrind counted no instructions of " + exe);
}

// The calls in order, a run of repeats as one with its count: "writex12".
std::string Repeated(const std::string& name, long count) {
    return count > 1 ? name + "x" + std::to_string(count) : name;
}

void ReadCalls(const std::string& trace, const std::string& exe, Figures& figures) {
    std::ifstream file(trace);
    // A call's line, with its process's number where strace gives one; not a signal's, an
    // exit's, nor a call's resumption.
    const std::regex call(R"(^([0-9]+ +)?([a-z_0-9]+)\()");
    long total = 0, writes = 0, repeats = 0;
    std::string last;
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, call)) continue;
        const std::string name = match[2];
        ++total;
        if (name == "write") ++writes;
        if (name != last && !last.empty()) Append(figures.order, Repeated(last, repeats), ',');
        repeats = name == last ? repeats + 1 : 1;
        last = name;
    }
    if (total == 0) Fail("strace listed no system call of " + exe);
    Append(figures.order, Repeated(last, repeats), ',');
    figures.calls = std::to_string(total);
    figures.writes = std::to_string(writes);
}

// KiB: the high-water mark of the process's own memory, read as it exits.
std::string PeakMemory(const std::string& exe) {
    const std::string said = Output(
        {.words = {"gdb", "-batch", "-ex", "unset environment", "-ex", "catch syscall exit_group",
                   "-ex", "run >/dev/null", "-ex", "info proc status", exe},
         .errors = "/dev/null",
         .kept = STDOUT_FILENO});
    for (const std::string& line : Lines(said)) {
        const std::vector<std::string> words = Words(line);
        if (line.rfind("VmHWM:", 0) == 0 && words.size() > 1)
            return Figure(words[1], "gdb read no peak memory of " + exe);
    }
    Fail("gdb read no peak memory of " + exe);
}

std::string StrippedSize(const std::string& exe, const std::string& strip) {
    const std::string stripped = scratch + "/stripped";
    Output({.words = {strip, "-o", stripped, exe}});
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(stripped, error);
    if (error) Fail(strip + " left no file for " + exe);
    return std::to_string(size);
}

Figures Measured(const std::string& exe) {
    Figures figures;
    figures.instructions = Instructions(exe);
    const std::string trace = scratch + "/strace";
    Output({.words = {"strace", "-f", "-o", trace, exe},
            .emptyEnvironment = true,
            .output = "/dev/null"});
    ReadCalls(trace, exe, figures);
    const std::vector<std::string> heapCalls =
        Words(Output({.words = {Source + "/bench/heap-calls", exe}, .kept = STDOUT_FILENO}));
    figures.heapCalls = Figure(heapCalls.empty() ? "" : heapCalls[0],
                               "bench/heap-calls counted nothing for " + exe);
    figures.peakMemory = PeakMemory(exe);
    figures.strippedSize = StrippedSize(exe, "strip");
    return figures;
}

// wall_time's medians, a line a program in the order given.
void TimeThem(const std::string& wallTime, const std::string& rounds,
              const std::vector<std::string>& programs, std::vector<Figures>& figures) {
    std::vector<std::string> words = {wallTime, rounds};
    words.insert(words.end(), programs.begin(), programs.end());
    const std::vector<std::string> lines =
        Lines(Output({.words = words, .emptyEnvironment = true, .kept = STDOUT_FILENO}));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const std::vector<std::string> medians = i < lines.size() ? Words(lines[i]) : Words("");
        if (medians.size() != 2) Fail(wallTime + " gave no median for " + programs[i]);
        figures[i].wallTime = Figure(medians[0], wallTime + " gave no time for " + programs[i]);
        figures[i].faults = Figure(medians[1], wallTime + " gave no faults for " + programs[i]);
    }
}

struct WindowsFacts {
    std::string exe, triplet, dlls, imports;
    std::size_t count = 0, wanted = 0;
    std::string strippedSize;
};

// Its machine's strip tool and imports (the x86-64 builds also import the three services of
// the system's unwinder), from the table of the machines.
WindowsFacts WindowsFactsOf(const std::string& exe) {
    const image_facts::Read<image_facts::Headers> headers = image_facts::HeadersOf(exe);
    if (!headers.value) Fail("the image reader refused " + headers.refusal);
    const std::string machine = headers.value->machine;
    const std::vector<std::string> known =
        Words(Output({.words = {Source + "/tools/table", Source + "/cmake/windows-machines.txt",
                                "machine=" + machine, "triplet", "strip", "imports"},
                      .kept = STDOUT_FILENO}));
    if (known.size() < 2) Fail(exe + " is for " + machine + ", which no build is made for");
    const image_facts::Read<image_facts::Imports> imports = image_facts::ImportsOf(exe);
    if (!imports.value) Fail("the image reader refused " + imports.refusal);
    WindowsFacts facts;
    facts.exe = exe;
    facts.triplet = known[0];
    facts.dlls = tool::Joined(imports.value->dlls);
    facts.imports = tool::Joined(imports.value->services);
    facts.count = imports.value->services.size();
    facts.wanted = known.size() - 2;
    facts.strippedSize = StrippedSize(exe, known[1]);
    return facts;
}

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string Signed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+ld", static_cast<long>(value));
    return text;
}

void Row(const char* name, const std::string& p, const std::string& f, const std::string& r,
         const std::string& ratio, const char* goal, const char* met) {
    std::printf("| %-32s | %10s | %10s | %10s | %8s | %-17s | %-7s |\n", name, p.c_str(), f.c_str(),
                r.c_str(), ratio.c_str(), goal, met);
}

// A row of one measure of the three: its figure of each, as the tools gave them.
void MeasureRow(const char* name, std::string Figures::* field, const std::vector<Figures>& all,
                const std::string& ratio, const char* goal, const char* met) {
    Row(name, all[0].*field, all[1].*field, all[2].*field, ratio, goal, met);
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%F", &utc);
    return text;
}

// The processors this process may run on, as nproc counts them.
int Processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return CPU_COUNT(&set);
}

void PrintTable(const std::vector<Figures>& all, const std::string& rounds) {
    std::printf(
        "array-demo against the floor and a C peer, %s, %d cores, an empty environment, "
        "%s alternated runs\n",
        Today().c_str(), Processors(), rounds.c_str());
    const auto of = [&](std::string Figures::* field, std::size_t who) {
        return Number(all[who].*field);
    };
    Row("measure", "array-demo", "floor", "C peer", "/ floor", "goal", "");
    std::puts(
        "|----------------------------------|------------|------------|------------|----------|"
        "-------------------|---------|");
    MeasureRow("median wall time of a run (us)", &Figures::wallTime, all,
               Fixed(of(&Figures::wallTime, 0) / of(&Figures::wallTime, 1), 3), "<= 1.10x floor",
               Verdict(of(&Figures::wallTime, 0) <= 1.10 * of(&Figures::wallTime, 1)));
    MeasureRow("minor page faults", &Figures::faults, all,
               Signed(of(&Figures::faults, 0) - of(&Figures::faults, 1)), "<= floor + 3",
               Verdict(of(&Figures::faults, 0) <= of(&Figures::faults, 1) + 3));
    MeasureRow("instructions, whole process", &Figures::instructions, all,
               Fixed(of(&Figures::instructions, 0) / of(&Figures::instructions, 1), 1), "<= 2000",
               Verdict(of(&Figures::instructions, 0) <= 2000));
    MeasureRow("system calls", &Figures::calls, all,
               Signed(of(&Figures::calls, 0) - of(&Figures::calls, 1)), "16 (see below)",
               Verdict(of(&Figures::calls, 0) == 16));
    MeasureRow("write calls", &Figures::writes, all, "", "12",
               Verdict(of(&Figures::writes, 0) == 12));
    MeasureRow("heap calls from main on", &Figures::heapCalls, all, "", "0",
               Verdict(of(&Figures::heapCalls, 0) == 0));
    MeasureRow("stripped size (bytes)", &Figures::strippedSize, all,
               Fixed(of(&Figures::strippedSize, 0) / of(&Figures::strippedSize, 1), 2), "", "");
    MeasureRow("peak resident memory (KiB)", &Figures::peakMemory, all,
               Signed(of(&Figures::peakMemory, 0) - of(&Figures::peakMemory, 1)), "", "");
}

void PrintOrder(const std::vector<Figures>& all) {
    std::puts("");
    std::puts(
        "system calls in order (goal for array-demo: execve,rt_sigactionx2,writex12,exit_group):");
    std::printf("  array-demo: %s\n", all[0].order.c_str());
    std::printf("  floor:      %s\n", all[1].order.c_str());
    std::printf("  C peer:     %s\n", all[2].order.c_str());
}

void PrintWindows(const WindowsFacts& facts) {
    const bool small = Number(facts.strippedSize) <= 16384;
    const bool alone = facts.dlls == "KERNEL32.dll" && facts.count == facts.wanted;
    std::printf("\n%s (%s):\n", facts.exe.c_str(), facts.triplet.c_str());
    std::printf("  DLLs: %s\n", facts.dlls.c_str());
    std::printf("  imports (%zu): %s\n", facts.count, facts.imports.c_str());
    std::printf(
        "  stripped size: %s bytes (goal <= 16384: %s); %zu imports from KERNEL32.dll "
        "alone: %s\n",
        facts.strippedSize.c_str(), Verdict(small), facts.wanted, Verdict(alone));
}

// BENCH_ROUNDS as wall_time takes it, or the default where it is unset or empty; empty where
// it is no count that wall_time takes.
std::string Rounds() {
    const char* given = std::getenv("BENCH_ROUNDS");
    if (given == nullptr || *given == '\0') return "2000";
    char* end = nullptr;
    const long rounds = std::strtol(given, &end, 10);
    return rounds >= 1 && rounds <= 1000000 && *end == '\0' ? given : "";
}

// A wrong call is told before anything is made or measured.
bool Usable(int argc, char** argv, const std::string& rounds) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s  (BENCH_ROUNDS: runs, default 2000)\n", Command);
        return false;
    }
    if (rounds.empty()) {
        std::fprintf(stderr, "usage: BENCH_ROUNDS=RUNS %s  (RUNS from 1 to 1000000, not %s)\n",
                     Command, std::getenv("BENCH_ROUNDS"));
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (std::filesystem::is_regular_file(argv[i], error)) continue;
        std::fprintf(stderr, "usage: %s  (no file %s: build it first)\n", Command, argv[i]);
        return false;
    }
    return true;
}

// Copies under fixed names are measured: a C library's start-up reads its own path, and its
// cost must not depend on where the build lies.
std::vector<std::string> Copies(char** argv) {
    scratch = tool::NewFolder("bench_run-XXXXXX");
    if (scratch.empty()) Fail("cannot make a folder of its own");
    std::error_code error;
    std::filesystem::create_directory(scratch + "/bin", error);
    std::vector<std::string> copies;
    for (const char* name : {"array-demo", "floor", "peer"}) {
        const std::string copy = scratch + "/bin/" + name;
        std::filesystem::copy_file(argv[1 + copies.size()], copy, error);
        if (error)
            Fail("cannot copy " + std::string(argv[1 + copies.size()]) + ": " + error.message());
        copies.push_back(copy);
    }
    return copies;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string rounds = Rounds();
    if (!Usable(argc, argv, rounds)) return 2;
    const std::vector<std::string> programs = Copies(argv);
    std::vector<Figures> figures;
    for (const std::string& program : programs) figures.push_back(Measured(program));
    TimeThem(argv[4], rounds, programs, figures);
    std::vector<WindowsFacts> windows;
    for (int i = 5; i < argc; ++i) windows.push_back(WindowsFactsOf(argv[i]));
    PrintTable(figures, rounds);
    PrintOrder(figures);
    for (const WindowsFacts& facts : windows) PrintWindows(facts);
    tool::RemoveFolder(scratch);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
