/*
 * Drives the buffered console text routines against the scripted system layer and checks both
 * which bytes come out and how they are cut into writes. Text and digits gather in a channel's
 * buffer, which goes out at a line end or when its 256 bytes are full. A write that goes wrong
 * sets IoResult, which stops later operations on both channels and which CheckIo turns into a
 * report. That state is global, so the fixture resets it before a test and the table loops reset
 * it again before a case. Trouble is set in Fake after the reset, which would clear it.
 */
#include "console/console_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fake_os.h"
#include "runtime/runtime.h"
#include "support/child_process.h"
#include "support/report_text.h"

namespace {

class ConsoleTextTest : public ::testing::Test {
protected:
    // An error left pending by one test would silence the writes of the next.
    void SetUp() override { ResetConsole(); }
};

// The values sit where a digit loop tends to break: 0, which needs a digit though nothing is left
// to divide; the steps from 9 to 10, 99 to 100 and 999999999 to 1000000000, where the length
// grows; and the lowest value, whose positive counterpart 2147483648 does not fit in std::int32_t.
TEST_F(ConsoleTextTest, WriteIntegerGivesPlainDecimalOverTheWholeRange) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-5, "-5"},
        {1949, "1949"},
        {10, "10"},
        {9, "9"},
        {99, "99"},
        {100, "100"},
        {-1, "-1"},
        {999999999, "999999999"},
        {1000000000, "1000000000"},
        {std::numeric_limits<std::int16_t>::min(), "-32768"},
        {std::numeric_limits<std::int16_t>::max(), "32767"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& c : cases) {
        ResetConsole();
        WriteInteger(ProgramOutput, c.value);
        EndLine(ProgramOutput);
        EXPECT_EQ(Fake.output, std::string(c.text) + "\r\n") << c.value;
    }
}

TEST_F(ConsoleTextTest, BytesWaitUntilTheLineEndThenGoOutInOneWrite) {
    WriteText(ProgramOutput, "Element ");
    WriteInteger(ProgramOutput, 4);
    WriteText(ProgramOutput, " is ");
    EXPECT_TRUE(Fake.writeSizes.empty());
    EndLine(ProgramOutput);
    EXPECT_EQ(Fake.output, "Element 4 is \r\n");
    // 8 bytes of "Element ", 1 digit, 4 bytes of " is " and the CR LF make 15.
    EXPECT_EQ(Fake.writeSizes, std::vector<std::uint32_t>{15});
    EXPECT_EQ(ProgramOutput.position, 0u);
}

// The line end counts towards the 256 too: 254 + 2 fills the buffer exactly and leaves no empty
// write behind, 255 + 2 puts the CR in the first write and the LF alone in the second, and 600 + 2
// gives 256 + 256 + 90.
TEST_F(ConsoleTextTest, AFullBufferIsWrittenOutAndCopyingGoesOn) {
    const struct {
        std::size_t length;
        std::vector<std::uint32_t> writes;
    } cases[] = {
        {254, {256}},
        {255, {256, 1}},
        {256, {256, 2}},
        {600, {256, 256, 90}},
    };
    for (const auto& c : cases) {
        ResetConsole();
        std::string text;
        // 256 is not a multiple of 26, so the full chunks of a long text differ, and one sent in
        // another's place shows.
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        WriteText(ProgramOutput, text);
        EndLine(ProgramOutput);
        EXPECT_EQ(Fake.writeSizes, c.writes) << c.length;
        EXPECT_EQ(Fake.output, text + "\r\n") << c.length;
        EXPECT_EQ(IoResult, 0);
    }
}

// Digits that do not surely fit in the free part go out as text would: the free part is
// filled, the full buffer written out, and the rest follows in the next write.
TEST_F(ConsoleTextTest, DigitsThatStraddleAFullBufferAreSplitAcrossTwoWrites) {
    // The second size is what spills over plus 2 for the line end. The lowest value takes 11
    // characters: after 245 bytes it ends at 256 and 2 are left, after 246 one digit spills and 3
    // are left. After 250, the 9 characters of -12345678 leave 3 + 2 = 5.
    const struct {
        std::size_t before;  // bytes already waiting
        std::int32_t value;
        std::vector<std::uint32_t> writes;
    } cases[] = {
        {245, std::numeric_limits<std::int32_t>::min(), {256, 2}},  // fits exactly
        {246, std::numeric_limits<std::int32_t>::min(), {256, 3}},  // one digit over
        {250, -12345678, {256, 5}},
        {254, 1949, {256, 4}},
        {255, 7, {256, 2}},
        {256, 1949, {256, 6}},
    };
    for (const auto& c : cases) {
        ResetConsole();
        const std::string text(c.before, 'x');
        WriteText(ProgramOutput, text);
        WriteInteger(ProgramOutput, c.value);
        EndLine(ProgramOutput);
        EXPECT_EQ(Fake.writeSizes, c.writes) << c.before << " then " << c.value;
        EXPECT_EQ(Fake.output, text + std::to_string(c.value) + "\r\n")
            << c.before << " then " << c.value;
    }
}

TEST_F(ConsoleTextTest, AFailedWriteLeavesAStickyErrorThatStopsEveryOperation) {
    Fake.troubledWrite = 1;
    Fake.trouble = Trouble::Fails;
    WriteText(ProgramOutput, std::string(600, 'x'));  // the first write-out fails mid-text
    EXPECT_EQ(IoResult, WriteFailedError);
    // The bytes of a failed write are dropped, not kept for another try.
    EXPECT_EQ(ProgramOutput.position, 0u);

    WriteText(ProgramOutput, "more");
    WriteInteger(ProgramOutput, 7);
    EndLine(ProgramOutput);
    FlushConsoleText(ProgramOutput);
    WriteText(ReportOutput, "other channel");
    EndLine(ReportOutput);
    // The one size is that of the failed write itself: neither the rest of the 600 bytes nor any
    // later call reached the system.
    EXPECT_EQ(Fake.writeSizes.size(), 1u);
    EXPECT_EQ(ProgramOutput.position, 0u);
    EXPECT_EQ(ReportOutput.position, 0u);
    EXPECT_EQ(IoResult, WriteFailedError);
}

// A Unicode console may count characters instead of bytes, so a count below the size asked can
// still mean a whole line. Both conditions are needed: a short count fails on a plain handle with
// 65001 and on a console with 437. A count above the size asked fails on either kind of handle.
TEST_F(ConsoleTextTest, OnlyAShortButNotEmptyWriteToAUnicodeConsoleCountsAsComplete) {
    const struct {
        Trouble trouble;
        bool console;
        std::uint32_t codePage;
        std::uint16_t ioResult;
    } cases[] = {
        {Trouble::None, false, 0, 0},
        {Trouble::Short, false, 0, WriteFailedError},
        {Trouble::Short, false, 65001, WriteFailedError},
        {Trouble::Short, true, 65001, 0},
        {Trouble::Short, true, 1200, 0},
        {Trouble::Short, true, 437, WriteFailedError},
        {Trouble::Fails, true, 65001, WriteFailedError},
        // A count of characters is never 0 for a line that went out: nothing of it did.
        {Trouble::Nothing, true, 65001, WriteFailedError},
        {Trouble::Nothing, true, 1200, WriteFailedError},
        {Trouble::Fails, false, 0, WriteFailedError},
        {Trouble::Overlong, false, 0, WriteFailedError},
        {Trouble::Overlong, true, 65001, WriteFailedError},
    };
    for (const auto& c : cases) {
        ResetConsole();
        Fake.troubledWrite = 1;
        Fake.trouble = c.trouble;
        Fake.console = c.console;
        Fake.codePage = c.codePage;
        // These 17 bytes and the line end fit in the buffer, so EndLine makes the first write, the
        // one in trouble.
        WriteText(ProgramOutput, "Element 0 is 1000");
        EndLine(ProgramOutput);
        EXPECT_EQ(IoResult, c.ioResult) << static_cast<int>(c.trouble) << " console " << c.console
                                        << " code page " << c.codePage;
        EXPECT_EQ(ProgramOutput.position, 0u);
    }
}

// A system write returns its count at its own width, or a negative number when it fails.
TEST(WrittenCount, KeepsTheSystemsCountWhole) {
    // 2^32 + 21 cut to 32 bits would be 21 and pass for a complete write of 21 bytes. A negative
    // result must become 0, not a huge unsigned count.
    const struct {
        std::int64_t result;
        std::uint64_t count;
    } cases[] = {
        {0, 0},
        {21, 21},
        {-1, 0},
        {-4095, 0},
        {(std::int64_t{1} << 32) + 21, (std::uint64_t{1} << 32) + 21},
    };
    for (const auto& c : cases) EXPECT_EQ(WrittenCount(c.result), c.count) << c.result;
}

// 1199, 1202 and 65002 lie just beside accepted values, and 65001 + 65536 has the same low 16 bits
// as 65001, so a comparison narrowed to 16 bits would accept it.
TEST(CodePageRule, TheSixUnicodeCodePagesAndNoOthers) {
    const struct {
        std::uint32_t codePage;
        bool unicode;
    } cases[] = {
        {1200, true},  {1201, true},  {12000, true},  {12001, true},          {65000, true},
        {65001, true}, {0, false},    {437, false},   {850, false},           {1199, false},
        {1202, false}, {1252, false}, {65002, false}, {65001 + 65536, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUnicodeCodePage(c.codePage), c.unicode) << c.codePage;
}

TEST_F(ConsoleTextTest, CheckIoReturnsWhenNothingIsPending) {
    // The first check comes while this text is still in the buffer, and must neither lose nor
    // repeat it.
    WriteText(ProgramOutput, "line");
    CheckIo();
    EndLine(ProgramOutput);
    CheckIo();
    EXPECT_EQ(Fake.output, "line\r\n");
}

TEST_F(ConsoleTextTest, CheckIoStopsWithTheReportAndThePendingErrorNumber) {
    std::string shown;
    // CheckIo ends the process when an error is pending, so the steps run in a child. The first
    // line goes out and its check returns; the second write fails and the check after it does not
    // come back, so "never" is not reached.
    const Ending ending = RunInChild(
        [] {
            Fake.troubledWrite = 2;
            Fake.trouble = Trouble::Fails;
            WriteText(ProgramOutput, "first");
            EndLine(ProgramOutput);
            CheckIo();
            WriteText(ProgramOutput, "second");
            EndLine(ProgramOutput);
            CheckIo();
            WriteText(ProgramOutput, "never");
            EndLine(ProgramOutput);
        },
        shown);
    EXPECT_TRUE(ending.exited && ending.statusCode == 101) << shown;
    ASSERT_TRUE(shown.starts_with("first\r\n")) << shown;
    // Its backtrace has no line here: no entry frame was given to walk to.
    std::vector<std::string> backtrace;
    // "first" and its CR LF are 7 bytes, which the assertion above has made sure of before substr
    // skips them.
    EXPECT_TRUE(ReadBacktrace(shown.substr(7), backtrace)) << shown;
}

}  // namespace
