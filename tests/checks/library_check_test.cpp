// A build with no C runtime whose C++ library checks are on (library_check_main.cpp, given as
// ARRAY_DEMO), and fail at its first access, stops at once with their status, 134, writing
// nothing: run directly, or under the emulator that ARRAY_DEMO_EMULATOR names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/image_files.h"
#include "support/child_process.h"

namespace {

TEST(LibraryCheck, StopsTheRunAtOnceWritingNothing) {
    std::vector<std::string> command = {Given("ARRAY_DEMO")};
    if (const std::string emulator = GivenIfAny("ARRAY_DEMO_EMULATOR"); !emulator.empty())
        command.insert(command.begin(), emulator);
    const ToolRun run = RunTool(command);
    EXPECT_TRUE(ExitedWith(run.ending, 134)) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "");
}

}  // namespace
