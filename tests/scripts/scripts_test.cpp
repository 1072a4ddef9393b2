// The suite's scripts and its tables' reader, run as children from a folder of the test's own.
#include "support/child_process.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string Top = ARRAY_DEMO_SOURCE_DIR;

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    ASSERT_TRUE(file.flush()) << "cannot write " << path;
}

// Every test starts in an empty folder, removed after it.
struct Scripts : ::testing::Test {
    const Scratch folder;
    const std::string scratch = folder.path();
    // A script of the clone by its path from the top, or any other command, with its words.
    ToolRun Run(std::vector<std::string> call, const std::vector<std::string>& environment = {}) {
        if (call[0].front() != '/') call[0] = Top + "/" + call[0];
        return RunTool(call, scratch, environment);
    }
};

// Each a wrong call of a script: its usage, one line on standard error, and status 2, and
// nothing else (no output, no file left in the folder it ran from).
const std::vector<std::vector<std::string>> WrongCalls = {
    {"tests/checks/check-release"},
    {"tests/checks/check-release", "/no/such-program"},
    {"tests/checks/fuzz-image-facts", "/bin/true", "many", "seed"},
    {"tests/launchers/step", "name", "soon", "--", "true"},
    {"tests/suite/summary"},
    {"tests/drivers/from-long-path"},
    {"tests/drivers/windows-arm64"},
    {"tests/drivers/windows-arm64", "build/test", "extra"},
    {"tests/in-debian", "trixie"},
    {"tests/in-debian", "Trixie", "true"},
    {"tests/in-debian", "--remove", "extra"},
    {"tests/launchers/needs", "strace"},
    {"tests/launchers/expect-output", "passes", "x", "true"},
    {"tests/checks/check-stop", "extra"},
    {"tests/checks/check-verdicts", "extra"},
    {"tests/launchers/needs", "--", "true"},
    {"tests/run-all", "extra"},
    {"tests/launchers/wine-server"},
    {"tests/launchers/wine-server", "restart"},
    {"tests/launchers/wine-server", "stop", "extra"},
    {"tests/launchers/wine-server", "start", "tests/launchers/wine64"},
    {"tests/launchers/under-wine"},
    {"tests/launchers/under-wine", "/no/such.exe", "shims", "tests"},
    {"tests/launchers/wine32"},
    {"tests/launchers/wine64"},
    {"tests/launchers/wine-arm64"},
    {"tests/launchers/arm64-system"},
    {"tests/launchers/arm64-system", "folder", "--"},
    {"tests/launchers/qemu"},
    {"tests/launchers/qemu", "-v"},
    {"tools/copy-sources"},
    {"tools/install-deps", "extra"},
    {"tools/install-deps", "test", "--all"},
    {"tools/package"},
    {"tools/table", "cmake/linux-cross.txt"},
    {"tools/table", "/no/such-table", "arch"},
    {"tools/wanted", "no-such-step"},
    {"bench/heap-calls"},
};

TEST_F(Scripts, EachWrongCallGivesItsUsage) {
    std::vector<std::vector<std::string>> calls = WrongCalls;
    // So do doc_figures (whose arm64 mode runs only inside the arm64 system) and the benchmark's
    // programs, where they are built.
    const std::string docFigures = ARRAY_DEMO_DOC_FIGURES;
    calls.push_back({docFigures, "one"});
    calls.push_back({docFigures, "build", "a"});
    calls.push_back({docFigures, "arm64", "x.exe"});
    if (const std::string benchRun = ARRAY_DEMO_BENCH_RUN; !benchRun.empty()) {
        calls.push_back({benchRun, "a", "b", "c"});
        calls.push_back({benchRun, "a", "b", "c", "d", "e.exe"});
    }
    if (const std::string benchEmulated = ARRAY_DEMO_BENCH_EMULATED; !benchEmulated.empty()) {
        calls.push_back({benchEmulated});
        calls.push_back({benchEmulated, "vax"});
    }
    if (const std::string wallTime = ARRAY_DEMO_WALL_TIME; !wallTime.empty()) {
        calls.push_back({wallTime});
        calls.push_back({wallTime, "0", "/bin/true"});
        calls.push_back({wallTime, "many", "/bin/true"});
    }
    const auto expectUsage = [&](const std::vector<std::string>& call,
                                 const std::vector<std::string>& environment) {
        const ToolRun run = Run(call, environment);
        std::string said = call[0];
        for (std::size_t i = 1; i < call.size(); ++i) said += " " + call[i];
        EXPECT_TRUE(run.ending.exited && run.ending.statusCode == 2)
            << said << " ended with " << run.ending.statusCode << ": " << run.errors;
        EXPECT_EQ(run.errors.rfind("usage: ", 0), 0U) << said << " said: " << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1)
            << said << ": " << run.errors;
        EXPECT_EQ(run.output, "") << said;
    };
    for (const auto& call : calls) expectUsage(call, {});
    // A count of runs that wall_time would refuse is refused before anything is measured.
    if (const std::string benchRun = ARRAY_DEMO_BENCH_RUN; !benchRun.empty())
        expectUsage({benchRun, "/bin/true", "/bin/true", "/bin/true", "/bin/true"},
                    {"BENCH_ROUNDS=many"});
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the wrong calls left files behind";
}

// A script nobody calls wrongly here is one whose usage nobody checks.
TEST_F(Scripts, EachScriptHasAWrongCall) {
    std::set<std::string> called;
    for (const auto& call : WrongCalls) called.insert(call[0]);
    for (const char* folder : {"tests", "tools", "bench"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(Top + "/" + folder)) {
            const auto permissions = entry.status().permissions();
            if (!entry.is_regular_file() ||
                (permissions & std::filesystem::perms::owner_exec) == std::filesystem::perms::none)
                continue;
            if (FileText(entry.path()).rfind("#!", 0) != 0) continue;
            const std::string script = std::filesystem::relative(entry.path(), Top);
            EXPECT_EQ(called.count(script), 1U) << script << " has no wrong call in this test";
        }
    }
}

// A prefix that no launcher made, with a file of a user's in it, is refused by either start
// and survives whole; stopping its server is refused too. The arm64 launcher refuses before it
// asks anything of the system.
TEST_F(Scripts, WineLaunchersLeaveAForeignPrefixAlone) {
    const std::string prefixes = scratch + "/prefixes";
    const std::vector<std::string> environment = {"ARRAY_DEMO_WINE_PREFIXES=" + prefixes,
                                                  "ARRAY_DEMO_ARM64_SYSTEM=" + scratch + "/none"};
    const std::vector<std::pair<std::string, std::string>> starts = {
        {"tests/launchers/wine-server", "x86-64"}, {"tests/launchers/wine-arm64", "arm64"}};
    for (const auto& [launcher, machine] : starts) {
        const std::string prefix =
            ToolOutput({Top + "/tools/table", Top + "/cmake/windows-machines.txt",
                        "machine=" + machine, "prefix"});
        ASSERT_FALSE(prefix.empty()) << "no prefix of " << machine;
        const std::string foreign = prefixes + "/" + prefix.substr(0, prefix.size() - 1);
        std::filesystem::create_directories(foreign);
        WriteText(foreign + "/user.reg", "a user's file\n");
        const ToolRun run = Run({launcher, "start"}, environment);
        EXPECT_NE(run.ending.statusCode, 0) << launcher << " started on a foreign prefix";
        EXPECT_NE(run.errors.find("was not made by the suite's launchers"), std::string::npos)
            << launcher << ": " << run.output << run.errors;
        EXPECT_TRUE(FileText(foreign + "/user.reg") == "a user's file\n")
            << launcher << " changed a user's file";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(foreign), {}), 1) << launcher;
    }
    const ToolRun stop = Run({"tests/launchers/wine-server", "stop"}, environment);
    EXPECT_EQ(stop.ending.statusCode, 0) << stop.errors;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(prefixes), {}), 2)
        << "the launchers wrote beside a foreign prefix";
}

// tools/table against a small table and its machines: each query and its answer (its lines,
// each ended by |), or the failure it must give (status 1, naming the column).
TEST_F(Scripts, TheTableReaderAnswersEachQuery) {
    WriteText(scratch + "/windows-machines.txt",
              "# machines\nmachine  bits  imports...\nm32      32    A B\nm64      64    A B C\n");
    WriteText(scratch + "/builds.txt",
              "# builds, with a comment\n\nname  machine  release  tools...\n"
              "one   m32      r1       t1\ntwo   m64      -        t1 t2  t3\n"
              "# a comment between rows\nthree m64      r3       t4\n");
    WriteText(scratch + "/empty.txt", "name\n");
    struct Query {
        std::vector<std::string> words;
        std::string answer;  // or the failure's words
        bool fails = false;
    };
    const std::vector<Query> queries = {
        {{"builds.txt", "name"}, "one|two|three|"},
        {{"builds.txt", "release!=-", "release", "name"}, "r1 one|r3 three|"},
        {{"builds.txt", "machine=m64", "tools"}, "t1 t2 t3|t4|"},
        {{"builds.txt", "release=-", "bits", "imports", "name"}, "64 A B C two|"},
        {{"builds.txt", "machine=m32", "release=r3", "name"}, ""},
        {{"windows-machines.txt", "bits=64", "machine"}, "m64|"},
        {{"empty.txt", "name"}, ""},
        {{"builds.txt", "colour"}, "no column colour", true},
        {{"builds.txt", "colour=red", "name"}, "no column colour", true},
        {{"empty.txt", "bits"}, "no column bits", true},
    };
    for (const Query& query : queries) {
        std::vector<std::string> call = {"tools/table", scratch + "/" + query.words[0]};
        call.insert(call.end(), query.words.begin() + 1, query.words.end());
        const ToolRun run = Run(call);
        std::string lines = run.output;
        std::replace(lines.begin(), lines.end(), '\n', '|');
        if (query.fails) {
            EXPECT_EQ(run.ending.statusCode, 1) << query.words[1];
            EXPECT_NE(run.errors.find(query.answer), std::string::npos) << run.errors;
        } else {
            EXPECT_EQ(run.ending.statusCode, 0) << query.words[1] << ": " << run.errors;
            EXPECT_EQ(lines, query.answer) << query.words[1];
        }
    }
}

}  // namespace
