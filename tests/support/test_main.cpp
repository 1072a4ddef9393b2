// The tests' main: googletest's run, whose exit status is 77, a skip, where it passed but
// skipped or left out (disabled) a case, so that no caller takes such a run for a whole one; a
// filter that chose no case at all fails, for it checked nothing. A listing of the cases
// (CTest's discovery of them) runs none, and ends as googletest ends it.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The cases the filter chose that did not run: the disabled ones among them.
int LeftOut(const testing::UnitTest& run) {
    int count = 0;
    for (int i = 0; i < run.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *run.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            count += test.is_reportable() && !test.should_run();
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (GTEST_FLAG_GET(list_tests)) return status;
    const int leftOut = LeftOut(run);
    if (run.test_to_run_count() == 0 && leftOut == 0) {
        std::printf("no case matches the filter %s\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    const int notRun = run.skipped_test_count() + leftOut;
    if (status != 0 || notRun == 0) return status;
    std::printf("skipped: %d of the cases chosen were skipped or disabled\n", notRun);
    return 77;
}
