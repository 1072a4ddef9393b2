#include "report_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Frames(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "  $0040100E\r\n";
    return lines;
}

// The tests judge every run by this reading: it must take a report as the program writes it,
// and nothing that is almost one.
TEST(ReportText, TakesExactlyAReport) {
    const std::string head = "Runtime error 101 at $00401F69\r\n  $00401F69\r\n";
    const struct {
        const char* name;
        std::string text;
        std::size_t addresses;  // that ReportAddresses gives; ReadBacktrace takes one fewer
        bool report;            // whether ReadBacktrace takes it as a report
    } cases[] = {
        {"one frame", head + Frames(1) + "\r\n", 2, true},
        {"nine frames", head + Frames(9) + "\r\n", 10, true},
        {"no frame", head + "\r\n", 0, true},
        {"ten frames", head + Frames(10) + "\r\n", 0, false},
        {"no empty line at the end", head + Frames(1), 0, false},
        {"more after the end", head + Frames(1) + "\r\nElement", 0, false},
        {"line feeds alone", "Runtime error 101 at $00401F69\n  $00401F69\n  $0040100E\n\n", 0,
         false},
        {"the address not repeated",
         "Runtime error 101 at $00401F69\r\n  $00401F6A\r\n" + Frames(1) + "\r\n", 0, false},
        {"small hex digits",
         "Runtime error 101 at $00401f69\r\n  $00401f69\r\n" + Frames(1) + "\r\n", 0, false},
        {"seven digits", "Runtime error 101 at $0401F69\r\n  $0401F69\r\n" + Frames(1) + "\r\n", 0,
         false},
        {"another error number",
         "Runtime error 100 at $00401F69\r\n  $00401F69\r\n" + Frames(1) + "\r\n", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportAddresses(c.text).size(), c.addresses) << c.name;
        std::vector<std::string> backtrace = {"left over"};
        EXPECT_EQ(ReadBacktrace(c.text, backtrace), c.report) << c.name;
        EXPECT_EQ(backtrace.size(), c.addresses == 0 ? 0 : c.addresses - 1) << c.name;
    }
    EXPECT_EQ(ReportAddresses(head + Frames(1) + "\r\n"),
              (std::vector<std::string>{"00401F69", "0040100E"}));
    // The error address alone, of a report's start.
    EXPECT_EQ(ErrorAddress(head + "\r\n"), "00401F69");
    EXPECT_EQ(ErrorAddress("Runtime error 101 at $00401F69\r\n  $00401F6A\r\n"), "");
}

}  // namespace
