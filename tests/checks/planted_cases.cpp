// Cases planted in a tree of the suite's test of its verdicts: one that is disabled, which a
// run must count as not run, beside one that passes.
#include <gtest/gtest.h>

TEST(Planted, DISABLED_LeftOut) {}

TEST(Planted, Runs) { EXPECT_TRUE(true); }
