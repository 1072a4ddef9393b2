/*
 * Checks the text of a runtime error report, from the formatting of one address to the walk that
 * yields the backtrace. The fixture links an array of frames into a chain, and a test may then
 * alter single frames before it asks for a report. The report goes out through ReportOutput and is
 * read back from Fake.output, to be compared whole, so a missing or extra line fails as surely as
 * a wrong digit.
 */
#include "console/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_os.h"

namespace {

TEST(FormatHex8, EightUpperCaseDigitsWithLeadingZeros) {
    const struct {
        std::uint32_t value;
        const char* digits;
    } cases[] = {
        {0, "00000000"},          {0xFF, "000000FF"},       {0xA, "0000000A"},
        {0x401136, "00401136"},   {0xDEADBEEF, "DEADBEEF"}, {0xFFFFFFFF, "FFFFFFFF"},
        {0x12345678, "12345678"},
    };
    for (const auto& c : cases) {
        // Exactly eight characters with no room for a terminator, hence the explicit length when
        // the string is built.
        char digits[8];
        FormatHex8(c.value, digits);
        EXPECT_EQ(std::string(digits, 8), c.digits) << c.value;
    }
}

const void* Code(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// A made-up stack: frame i lies below frame i + 1, as on a real stack, and returns to 0x100 + i.
class ReportTest : public ::testing::Test {
protected:
    // More than nine frames, so that the limit on backtrace lines can be reached before the
    // outermost frame.
    static constexpr int Frames = 12;
    static constexpr int None = -1;
    StackFrame stack[Frames]{};

    void SetUp() override {
        ResetConsole();
        // Frame 11 has no successor, so its link is null.
        Link([](int i) { return i + 1 < Frames ? i + 1 : None; });
    }

    template <typename NextOf>
    void Link(NextOf nextOf) {
        for (int i = 0; i < Frames; ++i) {
            const int next = nextOf(i);
            // Sets both fields, so linking again also repairs a frame that a case has spoiled.
            stack[i] = {next == None ? nullptr : &stack[next], Code(0x100 + i)};
        }
    }

    // The error address is bias + 0xFF, but Link's return addresses carry no bias: a test that
    // passes one must set the return addresses it expects to see.
    std::string Report(const StackFrame* frame, int outermost, std::uintptr_t bias = 0) {
        WriteRuntimeErrorReport(ReportOutput, {101, Code(bias + 0xFF), frame}, &stack[outermost],
                                bias);
        return Fake.output;
    }
};

TEST_F(ReportTest, LinesOfAReport) {
    const std::uintptr_t bias = 0x55550000;
    // The bias is taken off before printing: 0x55551234 shows as 00001234.
    stack[0].returnAddress = Code(bias + 0x1234);
    stack[1].returnAddress = Code(bias + 0xABCDE);
    EXPECT_EQ(Report(&stack[0], 2, bias),
              "Runtime error 101 at $000000FF\r\n"
              "  $000000FF\r\n"
              "  $00001234\r\n"
              "  $000ABCDE\r\n"
              "\r\n");
    // The error line, the repeated address, two frames and the empty line make five.
    EXPECT_EQ(Fake.writeSizes.size(), 5u) << "one write per report line";
}

TEST_F(ReportTest, TheWalkStopsAtTheFirstReasonToDistrustTheNextFrame) {
    const struct {
        const char* name;
        int start;
        int outermost;
        int changedFrame;  // a frame whose link or return address the case spoils
        // Ignored when emptyReturn is set.
        int changedNext;   // its new link, or None
        bool emptyReturn;  // the spoiled frame's return address is empty instead
        // The outermost frame itself is not shown: from 0 with outermost 3, frames 0 to 2 give
        // three lines. A bad link still leaves its own frame shown, so an empty link in frame 1
        // gives two lines, while an empty return address there gives one.
        int lines;         // backtrace lines: frames start, start + 1, ... are shown
    } cases[] = {
        {"ends below the outermost frame", 0, 3, None, 0, false, 3},
        {"starts at the outermost frame", 3, 3, None, 0, false, 0},
        {"nine lines at most", 0, 11, None, 0, false, 9},
        {"empty return address", 0, 11, 1, 0, true, 1},
        {"empty link", 0, 11, 1, None, false, 2},
        {"link pointing down the stack", 0, 11, 2, 0, false, 3},
        {"link to the frame itself", 0, 11, 1, 1, false, 2},
        {"stale link above the outermost frame", 0, 3, 1, 10, false, 2},
    };
    for (const auto& c : cases) {
        // The stack outlives each case, so the previous case's damage must be undone first.
        SetUp();
        if (c.changedFrame != None && c.emptyReturn) stack[c.changedFrame].returnAddress = nullptr;
        if (c.changedFrame != None && !c.emptyReturn)
            stack[c.changedFrame].next = c.changedNext == None ? nullptr : &stack[c.changedNext];

        std::string expected = "Runtime error 101 at $000000FF\r\n  $000000FF\r\n";
        for (int i = 0; i < c.lines; ++i) {
            char digits[8];
            FormatHex8(static_cast<std::uint32_t>(0x100 + c.start + i), digits);
            expected += "  $" + std::string(digits, 8) + "\r\n";
        }
        EXPECT_EQ(Report(&stack[c.start], c.outermost), expected + "\r\n") << c.name;
    }
}

TEST_F(ReportTest, NoFrameRecordedGivesNoBacktrace) {
    EXPECT_EQ(Report(nullptr, 11), "Runtime error 101 at $000000FF\r\n  $000000FF\r\n\r\n");
}

}  // namespace
