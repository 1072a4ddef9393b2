/*
 * Checks that ModifyElement stores 1949 only when the index is below the bound and inside the
 * five-element table, and otherwise leaves the table alone and writes a message line. The tests
 * watch the console through the shared Fake, whose output and write sizes show what was written. A
 * fault set in Fake before the call makes the message line fail, which ends the program with code
 * 101, so those tests make the call in a child process.
 */
#include "number_table.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/console_text.h"
#include "fake_os.h"
#include "support/child_process.h"
#include "support/report_text.h"
#include "support/source_place.h"

namespace {

// No element is 1949, the value stored, so a store into any of them is visible.
constexpr NumberTable Initial{1000, 2, 3, 17, 50};
constexpr const char* Message = " index is out of bounds\r\n";

class ModifyElementTest : public ::testing::Test {
protected:
    void SetUp() override { ResetConsole(); }
};

TEST_F(ModifyElementTest, StoresBelowTheBoundAndOtherwiseWritesTheMessageLine) {
    constexpr std::int16_t Min = std::numeric_limits<std::int16_t>::min();
    constexpr std::int16_t Max = std::numeric_limits<std::int16_t>::max();
    const struct {
        std::int16_t index;
        std::int16_t bound;
        NumberTable after;
        const char* output;
    } cases[] = {
        {4, 5, {1000, 2, 3, 17, 1949}, ""},
        {0, 5, {1949, 2, 3, 17, 50}, ""},
        {2, Max, {1000, 2, 1949, 17, 50}, ""},
        {5, 5, Initial, Message},
        {7, 5, Initial, Message},
        {Max, 5, Initial, Message},
        {4, 4, Initial, Message},
        {0, Min, Initial, Message},
        // The guard alone would let these through; they lie outside the table.
        {-1, 5, Initial, Message},
        {Min, 5, Initial, Message},
        {5, 6, Initial, Message},
        {Max - 1, Max, Initial, Message},
    };
    for (const auto& c : cases) {
        // Fake is shared by all the cases, so it is reset for the output to be that of this case
        // alone.
        ResetConsole();
        NumberTable table = Initial;
        ModifyElement(table, c.index, c.bound);
        EXPECT_EQ(table, c.after) << c.index << " < " << c.bound;
        EXPECT_EQ(Fake.output, c.output) << c.index << " < " << c.bound;
    }
}

TEST_F(ModifyElementTest, ASecondCallWithTheSameIndexLeavesTheNewValue) {
    NumberTable table = Initial;
    ModifyElement(table, 3, 5);
    ModifyElement(table, 3, 5);
    EXPECT_EQ(table, (NumberTable{1000, 2, 3, 1949, 50}));
    EXPECT_TRUE(Fake.writeSizes.empty());
}

TEST_F(ModifyElementTest, AFailedMessageLineStopsTheProgram) {
    Fake.troubledWrite = 1;
    Fake.trouble = Trouble::Fails;
    NumberTable table = Initial;
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program
    // itself.
    EXPECT_EXIT(ModifyElement(table, 5, 5), ::testing::ExitedWithCode(101),
                "^Runtime error 101 at ");
}

// The message line's check is the routine's last statement, the very place where an optimiser
// would jump to the check instead of calling it: the report must still name that check, inside
// this routine, not a place in its caller.
TEST_F(ModifyElementTest, AFailedMessageLineIsReportedAtTheRoutinesLastCheck) {
    SKIP_WITHOUT(Symbolizer());
    std::string report;
    const Ending ending = RunInChild(
        [] {
            Fake.troubledWrite = 1;
            Fake.trouble = Trouble::Fails;
            NumberTable table = Initial;
            ModifyElement(table, 5, 5);
        },
        report);
    EXPECT_TRUE(ending.exited && ending.statusCode == 101) << report;

    const std::string address = ErrorAddress(report);
    ASSERT_FALSE(address.empty()) << report;
    // The reported address is a return address, just past the call. One byte less lies inside the
    // call instruction, so the lookup cannot slip to the next line or routine.
    const unsigned long long call = std::stoull(address, nullptr, 16) - 1;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    ASSERT_GT(length, 0);
    // readlink adds no NUL, so the path is built from the length it returned.
    const SourcePlace check = PlaceOf(std::string(self, static_cast<std::size_t>(length)), call);
    EXPECT_EQ(check.function, "ModifyElement") << report;
    EXPECT_EQ(SourceLine(check.file, check.line), "CheckIo();") << check.file << ":" << check.line;
    // The line before tells this check from any other line that reads CheckIo(); as well.
    EXPECT_EQ(SourceLine(check.file, check.line - 1), "EndLine(ProgramOutput);")
        << check.file << ":" << check.line;
}

}  // namespace
