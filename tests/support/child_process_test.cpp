#include "support/child_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A call of the harness that fails runs no program: the harness says which and ends as the
// harness, with a status the program never gives. A fork that failed (-1) is waited for as no
// child at all, so no other child of the tests is reaped and passed off as the program.
TEST(Harness, AFailedCallEndsTheTestsSayingWhich) {
    const struct {
        void (*body)();
        const char* said;
    } cases[] = {
        {[] { TemporaryFileIn("/nonexistent/array-demo-tests"); },
         "the harness cannot make a temporary file in /nonexistent/array-demo-tests: "},
        {[] { WaitFor(-1); }, "the harness cannot make a child process: "},
    };
    for (const auto& c : cases) {
        std::string errors;
        const Ending ending = RunInChild(c.body, errors);
        EXPECT_TRUE(ending.exited) << c.said;
        EXPECT_EQ(ending.statusCode, HarnessFailed) << c.said;
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    }
}

// Its standard output is the descriptor given, the variables given set.
TEST(Harness, AToolRunsOntoTheDescriptorGiven) {
    const int file = TemporaryFile();
    const ToolRun run =
        RunToolOnto(file, {"printenv", "ARRAY_DEMO_WORD"}, "", {"ARRAY_DEMO_WORD=onto"});
    EXPECT_TRUE(run.ending.exited && run.ending.statusCode == 0) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(ReadAll(file), "onto\n");
    CloseTemporaryFile(file);
}

}  // namespace
