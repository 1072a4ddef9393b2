/*
 * Checks the text of a runtime error report, in which an address appears as eight upper-case hex
 * digits after the load bias has been subtracted. The digits are tested on their own, then a whole
 * report and single address lines, whose output is collected in the shared Fake. ResetConsole runs
 * before each of these writes so that only their own output is compared.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
        char digits[8];
        FormatHex8(c.value, digits);
        // The buffer has no room for a NUL, so the string is built with its length.
        EXPECT_EQ(std::string(digits, 8), c.digits) << c.value;
    }
}

const void* Code(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

TEST(RuntimeErrorReport, LinesOfAReportWithoutABacktrace) {
    ResetConsole();
    const std::uintptr_t bias = 0x55550000;
    // The address 0x55551F48 less the bias 0x55550000 is printed as $00001F48.
    WriteRuntimeErrorReport(ReportOutput, {101, Code(bias + 0x1F48), nullptr}, nullptr, bias);
    EXPECT_EQ(Fake.output, "Runtime error 101 at $00001F48\r\n  $00001F48\r\n\r\n");
    EXPECT_EQ(Fake.writeSizes.size(), 3u) << "one write per report line";
}

// Arm's Thumb code sets bit 0 of its return addresses: the line shows the code address itself.
TEST(RuntimeErrorReport, AnAddressLineShowsTheCodeAddressLessTheBias) {
#if defined(__arm__)
    constexpr bool modeBit = true;
#else
    constexpr bool modeBit = false;
#endif
    const struct {
        std::uint64_t address;
        std::uint64_t bias;
        const char* line;
    } cases[] = {
        {0x401F49, 0, modeBit ? "  $00401F48\r\n" : "  $00401F49\r\n"},
        {0x401F48, 0, "  $00401F48\r\n"},
        {0x7F0000401F48, 0x7F0000000000, "  $00401F48\r\n"},
        {0x10, 0x10, "  $00000000\r\n"},
    };
    for (const auto& c : cases) {
        // The table holds 64-bit values: where pointers have 32 bits, 0x7F0000401F48 does not fit,
        // and its case is skipped rather than truncated by the casts below.
        if (c.address > UINTPTR_MAX || c.bias > UINTPTR_MAX) continue;
        ResetConsole();
        WriteAddressLine(ReportOutput, static_cast<std::uintptr_t>(c.address),
                         static_cast<std::uintptr_t>(c.bias));
        EXPECT_EQ(Fake.output, c.line) << std::hex << c.address << " less " << c.bias;
    }
}

}  // namespace
