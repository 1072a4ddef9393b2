// The byte routines that a build without a C library exports as memcpy, memmove, memset and
// memcmp.
#include "system/memory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteRoutines, CopyAndFillTouchExactlyTheBytesAsked) {
    std::string bytes = "0123456789";
    EXPECT_EQ(CopyBytes(bytes.data() + 2, "abc", 3), bytes.data() + 2);
    EXPECT_EQ(bytes, "01abc56789");
    // A count of zero must write nothing, or a z would show at the front.
    CopyBytes(bytes.data(), "zzz", 0);
    EXPECT_EQ(bytes, "01abc56789");

    // The value is taken as an unsigned char, as memset takes it.
    EXPECT_EQ(FillBytes(bytes.data() + 1, 0x141, 4), bytes.data() + 1);
    // 0x141 is cut to its low byte 0x41, 'A', which fills indexes 1 to 4 only.
    EXPECT_EQ(bytes, "0AAAA56789");
    FillBytes(bytes.data(), '#', 0);
    EXPECT_EQ(bytes, "0AAAA56789");
}

// Moving six bytes from offset 0 to offset 2 shows why direction matters: a plain ascending copy
// would read bytes it had already overwritten and leave 0101010189 instead of 0101234589.
TEST(ByteRoutines, MoveIsRightForOverlappingRangesEitherWayRound) {
    const struct {
        const char* name;
        std::size_t to;
        std::size_t from;
        std::size_t count;
        const char* expected;
    } cases[] = {
        {"source below the destination", 2, 0, 6, "0101234589"},
        {"source above the destination", 0, 2, 6, "2345676789"},
        {"source and destination the same", 3, 3, 4, "0123456789"},
        {"adjacent, no overlap", 5, 0, 5, "0123401234"},
        {"nothing to move", 0, 5, 0, "0123456789"},
    };
    for (const auto& c : cases) {
        std::string bytes = "0123456789";
        EXPECT_EQ(MoveBytes(bytes.data() + c.to, bytes.data() + c.from, c.count),
                  bytes.data() + c.to)
            << c.name;
        EXPECT_EQ(bytes, c.expected) << c.name;
    }
}

// As a signed char 0x80 would be -128 and sort below 0x01; as an unsigned one it is 128 and sorts
// above. The count limits the comparison, so abX and abY are equal over two bytes.
TEST(ByteRoutines, CompareOrdersAsUnsignedBytes) {
    const struct {
        const char* first;
        const char* second;
        std::size_t count;
        int sign;
    } cases[] = {
        {"abc", "abc", 3, 0}, {"abd", "abc", 3, 1},         {"abc", "abd", 3, -1},
        {"abX", "abY", 2, 0}, {"\x80", "\x01", 1, 1},       {"\x01", "\xFF", 1, -1},
        {"xa", "yb", 0, 0},   {"ab\x80z", "ab\x7Fz", 4, 1},
    };
    for (const auto& c : cases) {
        const int result = CompareBytes(c.first, c.second, c.count);
        // Only the sign is compared, since memcmp promises no particular magnitude: 5 becomes 1
        // and -5 becomes -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.first << " / " << c.second;
    }
}

}  // namespace
