#include "support/child_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// With no temporary file for the program's output, no program is run: the harness says why and
// ends as the harness, with a status the program never gives.
TEST(Harness, NoTemporaryFileEndsTheTestsSayingWhy) {
    std::string errors;
    const Ending ending =
        RunInChild([] { TemporaryFileIn("/nonexistent/array-demo-tests"); }, errors);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.statusCode, HarnessFailed);
    EXPECT_NE(
        errors.find("the harness cannot make a temporary file in /nonexistent/array-demo-tests"),
        std::string::npos)
        << errors;
}

}  // namespace
