// doc_figures build ARRAY_DEMO FLOOR PEER WALL_TIME BENCH_RUN WINDOWS
// doc_figures release RELEASE_DIR
// doc_figures arm64 WINARM64
// doc_figures emulated BENCH_EMULATED ARCH...
// doc_figures compares-here
// Takes every figure and example of the docs from a run of the current build (`build`: the
// reports and their resolved lines of the Linux and x86 Windows builds, the benchmark's counts
// and sizes; WINDOWS is the folder of its Windows builds, each in the folder of its name in
// cmake/windows-builds.txt), of its ARM64 Windows build under wine arm64 (`arm64`, from inside
// tests/launchers/arm64-system: its report and resolved lines) or of a release written by
// tools/package (`release`: the released report, the manual page's example, the released
// sizes), or of the benchmark of other architectures under their emulators (`emulated`:
// bench_emulated runs, and its rows of those architectures are README.md's), prints each beside
// the one in the docs, and fails when any differs. In the docs, a figure is the fenced block
// (Markdown) or .nf block (manual page), or the table, that follows a marker naming it:
// <!-- doc-figures: NAME --> or .\" doc-figures: NAME.
// The Windows runs need the wine server up (tests/launchers/wine-server start); WINEPREFIX
// names it. The figures are those of one toolchain, the reference (Debian 12's), since
// addresses, sizes and counts move with the compiler and its version: elsewhere they are
// printed, not compared, and it ends with status 77, a skip, saying why. `compares-here` says
// only that: status 0 where this system's toolchain is the reference, else 77 and why. The
// build gives both toolchains' words (CMakeLists.txt).
// Every program it runs is run without a shell, and its exit status heeded: a tool that fails,
// or a file it cannot read, fails the run (status 1).
#include "image_facts.h"
#include "tool_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// This clone, and the toolchains' words as the build gives them.
const std::string Here = ARRAY_DEMO_SOURCE_DIR;
const std::string Reference = REFERENCE_TOOLCHAIN;
const std::string Toolchain = THIS_TOOLCHAIN;

// The run's own folder, removed at its end; and whether a figure differed from the docs.
std::string scratch;
bool differs = false;

bool ComparedHere() { return Toolchain == Reference; }

std::string Elsewhere() {
    return "skipped: the docs' figures are those of " + Reference + "; this is " + Toolchain +
           ": not compared";
}

[[noreturn]] void Usage() {
    std::fprintf(
        stderr,
        "usage: doc_figures build ARRAY_DEMO FLOOR PEER WALL_TIME BENCH_RUN WINDOWS (the folder of "
        "the Windows builds) | release RELEASE_DIR | arm64 WINARM64 (inside "
        "tests/launchers/arm64-system) | emulated BENCH_EMULATED ARCH... | compares-here\n");
    std::exit(2);
}

// The run cannot go on (a tool failed, a file cannot be read): it says why and ends.
[[noreturn]] void Fail(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "doc_figures: %s\n", why.c_str());
    tool::RemoveFolder(scratch);
    std::exit(1);
}

void Say(const std::string& line) { std::printf("%s\n", line.c_str()); }

Lines Split(const std::string& text, char apart) {
    Lines parts(1);
    for (const char c : text) {
        if (c == apart)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// A file's lines, read whole; the last one need not end in a line end.
Lines TextLines(const std::string& text) {
    Lines lines = Split(text, '\n');
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

Lines FileLines(const std::string& path) {
    std::string text;
    if (!tool::ReadText(path, text)) Fail("cannot read " + path + ": " + std::strerror(errno));
    return TextLines(text);
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& by) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
}

// --- Running programs, with no shell between.

// The run of a call; one that cannot start, or that a signal ends, fails the run.
tool::Ending Ran(const tool::Call& call) {
    std::fflush(stdout);
    tool::Ending ending = tool::Run(call);
    if (!ending.failure.empty()) Fail(tool::Joined(call.words) + ": " + ending.failure);
    return ending;
}

void EndedWell(const Lines& words, int status) {
    if (status != 0) Fail(tool::Joined(words) + " ended with status " + std::to_string(status));
}

// The exit status of WORDS (the program, then its words), its standard output in the file
// OUTPUT where one is named, with VARIABLES (NAME=VALUE) set for it alone.
int Run(const Lines& words, const std::string& output = "", const Lines& variables = {}) {
    return Ran({.words = words, .environment = variables, .output = output}).status;
}

// WORDS, which must end with status 0.
void Call(const Lines& words, const std::string& output = "", const Lines& variables = {}) {
    EndedWell(words, Run(words, output, variables));
}

// What WORDS print, which must end with status 0.
Lines Output(const Lines& words) {
    const tool::Ending ending = Ran({.words = words, .kept = STDOUT_FILENO});
    EndedWell(words, ending.status);
    return TextLines(ending.kept);
}

// The rows of FILE, a table of this clone, that tools/table gives for WORDS (conditions and
// fields), each split into its fields.
std::vector<Lines> Table(const std::string& file, const Lines& words) {
    Lines call = {Here + "/tools/table", Here + "/" + file};
    call.insert(call.end(), words.begin(), words.end());
    const std::size_t fields = std::count_if(words.begin(), words.end(), [](const auto& word) {
        return word.find('=') == std::string::npos;
    });
    std::vector<Lines> rows;
    for (const std::string& line : Output(call)) rows.push_back(Split(line, ' '));
    for (const Lines& row : rows)
        if (row.size() != fields)
            Fail(tool::Joined(call) + " gave a row of another width: " + tool::Joined(row));
    return rows;
}

// --- Files.

void MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("cannot make " + path + ": " + error.message());
}

void Copy(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) Fail("cannot copy " + from + " to " + to + ": " + error.message());
}

void Remove(const std::string& path) {
    std::error_code error;
    if (!fs::remove(path, error)) Fail("cannot remove " + path + ": " + error.message());
}

std::string SizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) Fail("cannot read the size of " + path + ": " + error.message());
    return tool::Grouped(size);
}

// --- What the image reader reads, whose refusal fails the run.

template <class T>
T Answered(image_facts::Read<T> read) {
    if (!read.value) Fail(read.refusal);
    return std::move(*read.value);
}

// --- The docs' figures.

// The figure NAME as FILE has it, its lines as they read (in the manual page, with its escapes
// taken off): a table, or a fenced or .nf block, after the marker; none without the marker.
Lines DocBlock(const std::string& file, const std::string& name) {
    const Lines text = FileLines(Here + "/" + file);
    auto line = std::find_if(text.begin(), text.end(), [&](const std::string& each) {
        return each == "<!-- doc-figures: " + name + " -->" || each == ".\\\" doc-figures: " + name;
    });
    Lines block;
    bool table = false, inside = false;
    for (line = line == text.end() ? line : line + 1; line != text.end(); ++line) {
        table = table || (!inside && line->starts_with("|"));
        if (table && !line->starts_with("|")) break;
        if (table) {
            block.push_back(*line);
        } else if (line->starts_with("```") || *line == ".nf" || *line == ".fi") {
            if (inside) break;
            inside = true;
        } else if (inside) {
            block.push_back(*line);
            ReplaceAll(block.back(), "\\-", "-");
            ReplaceAll(block.back(), "\\&", "");
        }
    }
    return block;
}

// The lines that begin with one of PREFIXES; every line where none is given.
Lines Chosen(const Lines& lines, const Lines& prefixes) {
    if (prefixes.empty()) return lines;
    Lines chosen;
    for (const std::string& line : lines)
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const std::string& prefix) { return line.starts_with(prefix); }))
            chosen.push_back(line);
    return chosen;
}

// In a table, the numbers of some columns (counted from 1, the first cell) may differ by so much.
struct Slack {
    std::set<std::size_t> columns;
    std::uintmax_t most = 0;
};

// A table row's cells, without blanks or grouping commas.
Lines Cells(const std::string& row) {
    Lines cells = Split(row, '|');
    for (std::string& cell : cells)
        std::erase_if(cell, [](char c) { return c == ' ' || c == ','; });
    return cells;
}

bool Number(const std::string& text, std::uintmax_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

bool RowWithin(const Slack& slack, const std::string& doc, const std::string& run) {
    const Lines a = Cells(doc), b = Cells(run);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uintmax_t x = 0, y = 0;
        if (a[i] == b[i]) continue;
        if (slack.columns.count(i) == 0 || !Number(a[i], x) || !Number(b[i], y)) return false;
        if ((x > y ? x - y : y - x) > slack.most) return false;
    }
    return true;
}

// Whether the tables DOC and RUN are the same but for the numbers that the slack allows.
bool Within(const Slack& slack, const Lines& doc, const Lines& run) {
    if (slack.columns.empty() || doc.size() != run.size()) return false;
    for (std::size_t i = 0; i < doc.size(); ++i)
        if (!RowWithin(slack, doc[i], run[i])) return false;
    return true;
}

// DOC and RUN line by line, as a unified difference shows them: their longest common part
// kept, the doc's other lines marked -, the run's +.
void ShowDifference(const Lines& doc, const Lines& run) {
    std::vector<std::vector<std::size_t>> common(doc.size() + 1,
                                                 std::vector<std::size_t>(run.size() + 1));
    for (std::size_t i = doc.size(); i-- > 0;)
        for (std::size_t j = run.size(); j-- > 0;)
            common[i][j] = doc[i] == run[j] ? common[i + 1][j + 1] + 1
                                            : std::max(common[i + 1][j], common[i][j + 1]);
    std::size_t i = 0, j = 0;
    while (i < doc.size() || j < run.size()) {
        if (i < doc.size() && j < run.size() && doc[i] == run[j]) {
            Say(" " + doc[i++]);
            ++j;
        } else if (j == run.size() || (i < doc.size() && common[i + 1][j] >= common[i][j + 1])) {
            Say("-" + doc[i++]);
        } else {
            Say("+" + run[j++]);
        }
    }
}

std::string First(const Lines& lines) { return lines.empty() ? "" : lines.front(); }

// Compares the figure NAME in FILE with what the run gave; only the lines that begin with one
// of ROWS, where they are given.
void Figure(const std::string& file, const std::string& name, const Lines& given,
            const Lines& rows = {}, const Slack& slack = {}) {
    const Lines run = Chosen(given, rows);
    const std::string figure = "doc_figures: " + file + ", " + name;
    if (!ComparedHere()) {
        Say(figure + ": not compared here; the run gives: " + First(run));
        return;
    }
    const Lines doc = Chosen(DocBlock(file, name), rows);
    if (doc.empty()) {
        Say("doc_figures: " + file + " has no figure " + name + "; the run gives:");
        for (const std::string& line : run) Say("    " + line);
        differs = true;
    } else if (doc == run || Within(slack, doc, run)) {
        Say(figure + ": as the run gives it: " + First(run));
    } else {
        Say(figure + " DIFFERS from the run (- the doc, + the run):");
        ShowDifference(doc, run);
        differs = true;
    }
}

// --- Reports and their addresses.

// The report of RUN (a runner's words, then the executable) when its third write fails, as its
// lines read; the program stops there with status 101. -f: a wine runner's writes come from a
// child; -P: only the writes to the output count.
Lines Report(const Lines& run) {
    const std::string out = scratch + "/report.out";
    Lines words = {"strace", "-f",
                   "-o",     "/dev/null",
                   "-e",     "trace=write",
                   "-e",     "inject=write:error=EIO:when=3",
                   "-P",     out};
    words.insert(words.end(), run.begin(), run.end());
    if (const int status = Run(words, out); status != 101)
        Fail(tool::Joined(words) + " ended with status " + std::to_string(status) + ", not 101");
    Lines lines = FileLines(out);
    lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(2, lines.size()));
    for (std::string& line : lines) std::erase(line, '\r');
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The address of the report's line AT, one byte back, as the symbolizer takes it, BASE added.
std::string CallAt(std::uint64_t base, const Lines& report, std::size_t at) {
    const std::size_t dollar = at < report.size() ? report[at].rfind('$') : std::string::npos;
    const std::string digits = dollar == std::string::npos ? "" : report[at].substr(dollar + 1);
    const char* end = digits.data() + digits.size();
    std::uint64_t address = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, address, 16);
    if (digits.empty() || error != std::errc() || stop != end)
        Fail("the report has no address in its line " + std::to_string(at + 1));
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX",
                  static_cast<unsigned long long>(address - 1 + base));
    return text;
}

// The calls of the report's first and third lines.
Lines Calls(std::uint64_t base, const Lines& report) {
    return {CallAt(base, report, 0), CallAt(base, report, 2)};
}

// The routines and source lines of the calls at ADDRESSES, as the symbolizer gives them in the
// form of addr2line -f -i, with this clone's folder shown as "...".
Lines Resolved(const std::string& exe, const Lines& addresses) {
    Lines words = {"llvm-symbolizer", "--output-style=GNU", "--obj=" + exe};
    words.insert(words.end(), addresses.begin(), addresses.end());
    Lines lines = Output(words);
    for (std::string& line : lines)
        if (line.starts_with(Here + "/")) line = ".../" + line.substr(Here.size() + 1);
    return lines;
}

// The figures NAME-report, NAME-symbolizer-command and NAME-symbolizer in DOC: the report of
// RUN, whose last word is the executable, shown as SHOWN; BASE is added to its addresses.
void ReportFigures(const std::string& doc, const std::string& name, const Lines& run,
                   std::uint64_t base, const std::string& shown) {
    const Lines report = Report(run);
    Figure(doc, name + "-report", report);
    const Lines calls = Calls(base, report);
    Figure(doc, name + "-symbolizer-command",
           {"llvm-symbolizer --output-style=GNU --obj=" + shown + " " + tool::Joined(calls)});
    Figure(doc, name + "-symbolizer", Resolved(run.back(), calls));
}

// --- The modes.

// A Windows build with no C runtime, the product (win32) or the 64-bit build (win64), as clang
// and lld make it: read by the PDB beside it, which its CodeView record names.
void WindowsReportFigures(const std::string& windows, const std::string& release) {
    const std::vector<Lines> rows =
        Table("cmake/windows-builds.txt", {"release=" + release, "name", "runner"});
    if (rows.size() != 1) Fail("cmake/windows-builds.txt has no one build released as " + release);
    const Lines& row = rows[0];
    const std::string exe = windows + "/" + row[0] + "/array-demo.exe";
    ReportFigures("doc/windows.md", release, {Here + "/tests/launchers/" + row[1], exe},
                  Answered(image_facts::ReportBaseOf(exe)), "build/" + row[0] + "/array-demo.exe");
}

// The Windows builds with no C runtime: their imports and stripped sizes.
void WindowsTable(const std::string& windows) {
    Lines table = {"| Windows executable | DLLs | imports | stripped size (bytes) |",
                   "| --- | --- | --- | --- |"};
    const std::string stripped = scratch + "/stripped.exe";
    for (const Lines& row : Table("cmake/windows-builds.txt", {"runtime=none", "name", "strip"})) {
        const std::string exe = windows + "/" + row[0] + "/array-demo.exe";
        const image_facts::Imports imports = Answered(image_facts::ImportsOf(exe));
        Call({row[1], "-o", stripped, exe});
        table.push_back("| `" + row[0] + "` | " + tool::Joined(imports.dlls) + " | " +
                        tool::Joined(imports.services) + " | " + SizeOf(stripped) + " |");
    }
    Figure("bench/README.md", "windows", table);
}

// ARRAY_DEMO FLOOR PEER WALL_TIME BENCH_RUN WINDOWS: the reports, then the benchmark's table (of
// BENCH_RUN, over the first four), one round,
// less the rows of times and page faults, which no two runs share; then the Windows table.
void BuildFigures(const Lines& words) {
    ReportFigures("README.md", "linux", {words[0]}, 0, "build/release/array-demo");
    WindowsReportFigures(words[5], "win32");
    WindowsReportFigures(words[5], "win64");
    const std::string bench = scratch + "/bench";
    Call({words[4], words[0], words[1], words[2], words[3]}, bench, {"BENCH_ROUNDS=1"});
    Figure("bench/README.md", "benchmark", FileLines(bench),
           {"| measure", "| instructions", "| system calls", "| write calls", "| heap calls",
            "| stripped size"});
    WindowsTable(words[5]);
}

// The ARM64 build, as clang and lld make it, read by the PDB beside it, from inside the arm64
// system (its prefix's server up: tests/launchers/wine-arm64 start).
void Arm64Figures(const std::string& given) {
    std::error_code error;
    const std::string exe = fs::canonical(given, error).string();
    if (error) Fail("cannot find " + given + ": " + error.message());
    ReportFigures("doc/windows.md", "arm64", {Here + "/tests/launchers/wine-arm64", exe},
                  Answered(image_facts::ReportBaseOf(exe)),
                  "build/windows-clang-arm64/array-demo.exe");
}

std::string VersionOf(const std::string& release) {
    for (const std::string& line : FileLines(release + "/BUILDINFO"))
        if (line.starts_with("array-demo ")) return line.substr(11);
    Fail(release + "/BUILDINFO names no version");
}

Lines Joined(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The released Linux executable's report, with its debug file beside it, as the release notes
// and the manual page show it.
void ReleasedLinuxFigures(const std::string& release, const std::string& version,
                          const std::string& unpacked) {
    const std::string name = "array-demo-" + version + "-linux-x86_64";
    Call({"tar", "-xzf", release + "/" + name + ".tar.gz", "-C", unpacked});
    Call({"tar", "-xzf", release + "/" + name + "-debug.tar.gz", "-C", unpacked});
    const std::string exe = unpacked + "/" + name + "/bin/array-demo";
    Copy(unpacked + "/" + name + "-debug/array-demo.debug", exe + ".debug");
    const Lines report = Report({exe});
    const Lines calls = Calls(0, report);
    const Lines resolved = Resolved(exe, calls);
    Figure("doc/releases.md", "released-report", Joined(Joined(report, {""}), resolved));
    Lines example = Joined(report, {"", "$ llvm-symbolizer --output-style=GNU --obj=array-demo " +
                                            tool::Joined(calls)});
    example = Joined(example, resolved);
    for (std::string& line : example) ReplaceAll(line, version, "@PROJECT_VERSION@");
    Figure("doc/array-demo.1.in", "example", example);
}

// The one PDB of the debug folder's symbol store, by its path in the folder.
std::string StoredPdb(const std::string& debug) {
    std::error_code error;
    Lines stored;
    for (fs::recursive_directory_iterator entry(debug + "/array-demo.pdb", error), end;
         !error && entry != end; entry.increment(error))
        if (entry->is_regular_file(error))
            stored.push_back(entry->path().lexically_relative(debug).string());
    if (error || stored.size() != 1)
        Fail(debug + "/array-demo.pdb holds no one PDB: " + tool::Joined(stored) + " " +
             error.message());
    return stored[0];
}

// The released product's report, read from its PDB alone, taken from the symbol-store layout
// of the debug archive.
void ReleasedWin32Figure(const std::string& release, const std::string& version,
                         const std::string& zips) {
    const std::string product = zips + "/array-demo-" + version + "-win32";
    Call({"unzip", "-q", release + "/array-demo-" + version + "-win32-debug.zip", "-d", zips});
    const std::string stored = StoredPdb(product + "-debug");
    Copy(product + "-debug/" + stored, product + "/array-demo.pdb");
    const std::string exe = product + "/array-demo.exe";
    const Lines report = Report({Here + "/tests/launchers/wine32", exe});
    Figure("doc/releases.md", "released-win32-report",
           Joined(Joined(report, {"", stored}), Resolved(exe, Calls(0, report))));
    Remove(product + "/array-demo.pdb");
}

// An architecture's tarball, then its Debian package, as rows of the released sizes.
void LinuxSizes(Lines& table, const std::string& release, const std::string& version,
                const std::string& unpacked, const Lines& arch) {
    const std::string tarball = "array-demo-" + version + "-linux-" + arch[0];
    const std::string deb = "array-demo_" + version + "_" + arch[1];
    std::error_code error;
    if (!fs::is_directory(unpacked + "/" + tarball, error))
        Call({"tar", "-xzf", release + "/" + tarball + ".tar.gz", "-C", unpacked});
    Call({"dpkg-deb", "-x", release + "/" + deb + ".deb", scratch + "/" + deb});
    table.push_back("| `" + tarball + ".tar.gz` | `bin/array-demo` | " +
                    SizeOf(unpacked + "/" + tarball + "/bin/array-demo") + " | " +
                    SizeOf(release + "/" + tarball + ".tar.gz") + " | " +
                    SizeOf(release + "/" + tarball + "-debug.tar.gz") + " |");
    table.push_back("| `" + deb + ".deb` | `/usr/bin/array-demo` | " +
                    SizeOf(scratch + "/" + deb + "/usr/bin/array-demo") + " | " +
                    SizeOf(release + "/" + deb + ".deb") + " | (the tarball's) |");
}

// The released files' sizes, and those of the executables in them; the archives' to within 32
// bytes, since they carry the release's time.
void ReleasedSizes(const std::string& release, const std::string& version,
                   const std::string& unpacked, const Lines& flavours) {
    Lines table = {
        "| released file | executable | size (bytes) | archive (bytes) | debug archive (bytes) |",
        "| --- | --- | --- | --- | --- |"};
    std::vector<Lines> archs = {{"x86_64", "amd64"}};
    for (Lines& row : Table("cmake/linux-cross.txt", {"arch", "debian"})) archs.push_back(row);
    for (const Lines& arch : archs) LinuxSizes(table, release, version, unpacked, arch);
    for (const std::string& flavour : flavours) {
        const std::string zip = "array-demo-" + version + "-" + flavour;
        table.push_back("| `" + zip + ".zip` | `array-demo.exe` | " +
                        SizeOf(unpacked + "/zips/" + zip + "/array-demo.exe") + " | " +
                        SizeOf(release + "/" + zip + ".zip") + " | " +
                        SizeOf(release + "/" + zip + "-debug.zip") + " |");
    }
    Figure("bench/README.md", "released-sizes", table, {}, {{4, 5}, 32});
}

void ReleaseFigures(const std::string& release) {
    const std::string version = VersionOf(release);
    const std::string unpacked = scratch + "/unpacked";
    MakeFolder(unpacked + "/zips");
    ReleasedLinuxFigures(release, version, unpacked);
    // The released Windows builds, as cmake/windows-builds.txt names them.
    Lines flavours;
    for (const Lines& row : Table("cmake/windows-builds.txt", {"release!=-", "release"}))
        flavours.push_back(row[0]);
    for (const std::string& flavour : flavours)
        Call({"unzip", "-q", release + "/array-demo-" + version + "-" + flavour + ".zip", "-d",
              unpacked + "/zips"});
    ReleasedWin32Figure(release, version, unpacked + "/zips");
    ReleasedSizes(release, version, unpacked, flavours);
}

// The end of a run: it fails where a figure differs, and skips where none was compared.
int Verdict() {
    if (differs) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "doc_figures: the docs differ from the run: take the run's figures into "
                     "them\n");
        return 1;
    }
    if (!ComparedHere()) {
        Say(Elsewhere());
        return 77;
    }
    Say("doc_figures: every figure of the docs is as this run gives it");
    return 0;
}

// The benchmark of the architectures (bench_emulated, then the architectures), which fails
// where a count is over its aim, and README.md's rows of them. Elsewhere than on the reference the
// benchmark still judges the counts, and only the docs' rows are left out, said so.
int EmulatedFigures(const Lines& words) {
    const Lines archs(words.begin() + 1, words.end());
    const std::string table = scratch + "/emulated";
    Call(words, table);
    const Lines lines = FileLines(table);
    for (const std::string& line : lines) Say(line);
    Lines rows;
    for (const std::string& arch : archs) rows.push_back("| " + arch + ":");
    Figure("README.md", "emulated", lines, rows);
    if (!ComparedHere()) {
        Say(Elsewhere());
        return 0;
    }
    return Verdict();
}

bool Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool RightlyCalled(const Lines& words) {
    if (words.empty()) return false;
    std::error_code error;
    if (words[0] == "build") return words.size() == 7 && fs::is_directory(words[6], error);
    if (words[0] == "release") return words.size() == 2;
    if (words[0] == "arm64") return words.size() == 2 && Variable("ARRAY_DEMO_ARM64_SYSTEM");
    if (words[0] == "emulated") return words.size() >= 3;
    return words[0] == "compares-here" && words.size() == 1;
}

int Figures(const Lines& words) {
    const Lines rest(words.begin() + 1, words.end());
    if (words[0] == "emulated") return EmulatedFigures(rest);
    if (words[0] == "build") BuildFigures(rest);
    if (words[0] == "release") ReleaseFigures(rest[0]);
    if (words[0] == "arm64") Arm64Figures(rest[0]);
    return Verdict();
}

void MakeScratch() {
    scratch = tool::NewFolder("doc_figures-XXXXXX");
    if (scratch.empty()) Fail("cannot make a temporary folder");
}

}  // namespace

int main(int argc, char** argv) {
    const Lines words(argv + 1, argv + argc);
    if (!RightlyCalled(words)) Usage();
    if (words[0] == "compares-here") {
        if (ComparedHere()) return 0;
        Say(Elsewhere());
        return 77;
    }
    setenv("LC_ALL", "C", 1);
    setenv("WINEDEBUG", "-all", 1);
    MakeScratch();
    const int status = Figures(words);
    tool::RemoveFolder(scratch);
    return status;
}
