// The program (ARRAY_DEMO) under valgrind's memcheck: a whole run, one onto a full disk, one
// whose file size limit cuts its third line short; each ends with its status (0, 101, 101) and
// memcheck finds no error (its status 99 says it found one, a leak included). valgrind copies
// the program's command line into a file of its own in the temporary folder, under the same
// file size limit: started from its own folder by its bare name, the program's command line is
// the same few bytes wherever the build lies, and the temporary folder is a scratch one.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "images/image_files.h"
#include "support/child_process.h"

namespace {

struct MemcheckRun {
    const char* name;
    const char* output;  // standard output, or nullptr for a file of the scratch folder
    std::size_t limit;   // the file size limit in bytes, or 0 for none
    int status;
    std::size_t written;  // what that file of the scratch folder gets
};

const MemcheckRun Runs[] = {{"CompleteRun", nullptr, 0, 0, 208},
                            {"DiskFull", "/dev/full", 0, 101, 0},
                            {"FileSizeLimit", nullptr, 44, 101, 44}};

void PrintTo(const MemcheckRun& run, std::ostream* out) { *out << run.name; }

std::vector<std::string> UnderMemcheck(const std::string& command, std::size_t limit) {
    return {"prlimit",
            "--fsize=" + (limit != 0 ? std::to_string(limit) : "unlimited"),
            "--",
            "valgrind",
            "-q",
            "--vgdb=no",
            "--error-exitcode=99",
            "--leak-check=full",
            "--show-leak-kinds=all",
            "--errors-for-leak-kinds=all",
            command};
}

class Memcheck : public testing::TestWithParam<MemcheckRun> {};

TEST_P(Memcheck, FindsNoError) {
    const MemcheckRun& run = GetParam();
    const std::filesystem::path program = Given("ARRAY_DEMO");
    const std::string command = "./" + program.filename().string();
    ASSERT_TRUE(run.limit == 0 || command.size() + 1 < run.limit)
        << "a limit of " << run.limit << " bytes would cut valgrind's own copy of " << command;
    Scratch scratch;
    const std::string path = run.output != nullptr ? run.output : scratch.path() + "/output";
    const int output = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(output, 0) << "cannot open " << path;
    const ToolRun memcheck = RunToolOnto(output, UnderMemcheck(command, run.limit),
                                         program.parent_path(), {"TMPDIR=" + scratch.path()});
    close(output);
    EXPECT_TRUE(ExitedWith(memcheck.ending, run.status))
        << "(a status of 99 is memcheck's: it found errors) " << memcheck.errors;
    if (run.output == nullptr) {
        EXPECT_EQ(TextOf(path).size(), run.written);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Memcheck, testing::ValuesIn(Runs),
                         [](const testing::TestParamInfo<MemcheckRun>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
