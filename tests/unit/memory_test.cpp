// The byte routines that a build without a C library exports as memcpy, memmove, memset and
// memcmp.
#include "system/memory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteRoutines, CopyAndFillTouchExactlyTheBytesAsked) {
    std::string bytes = "0123456789";
    // The result is the destination, as with memcpy; the three bytes land at indexes 2 to 4.
    EXPECT_EQ(CopyBytes(bytes.data() + 2, "abc", 3), bytes.data() + 2);
    EXPECT_EQ(bytes, "01abc56789");
    CopyBytes(bytes.data(), "zzz", 0);
    EXPECT_EQ(bytes, "01abc56789");

    // The value is taken as an unsigned char, as memset takes it.
    EXPECT_EQ(FillBytes(bytes.data() + 1, 0x141, 4), bytes.data() + 1);
    // 0x141 cut to a byte is 0x41, 'A', written at indexes 1 to 4.
    EXPECT_EQ(bytes, "0AAAA56789");
    FillBytes(bytes.data(), '#', 0);
    EXPECT_EQ(bytes, "0AAAA56789");
}

// The first two cases need opposite directions. Moving 6 bytes from 0 to 2 one at a time from the
// front would read bytes already overwritten and give 0101010189; moving from 2 to 0 starting at
// the back would give 6767676789.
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

// The routines move whole words where they can, with bytes before and after: every offset of
// both ranges within a word and every length over a few words, each against a byte at a time,
// with the bytes around the range untouched.
constexpr std::size_t Span = 40;
// Room on both sides of the range. The farthest range the tests below touch starts at 47 and is 40
// long, so it ends at 87, within the 88 bytes of Pattern.
constexpr std::size_t Slack = 24;

// With 88 bytes and a cycle of 90 no value repeats, so a byte taken from any wrong offset shows.
std::string Pattern() {
    std::string bytes(Span + 2 * Slack, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('!' + i % 90);
    return bytes;
}

// Eight successive offsets reach every position within an 8-byte word, wherever the string itself
// starts. Whole strings are compared, so a stray write before or after the range fails too. With
// to 3, from 5 and count 9, bytes 27 to 35 must become the original's 29 to 37.
TEST(ByteRoutines, EveryAlignmentAndLengthMovesExactlyItsBytes) {
    const std::string original = Pattern();
    for (std::size_t to = 0; to < 8; ++to)
        for (std::size_t from = 0; from < 8; ++from)
            for (std::size_t count = 0; count <= Span - 8; ++count) {
                std::string copied = original;
                std::string filled = original;
                std::string expected = original;
                expected.replace(Slack + to, count, original, Slack + from, count);
                CopyBytes(copied.data() + Slack + to, original.data() + Slack + from, count);
                EXPECT_EQ(copied, expected) << "copy " << to << " " << from << " " << count;
                FillBytes(filled.data() + Slack + to, 0x1AB, count);
                EXPECT_EQ(filled, original.substr(0, Slack + to) + std::string(count, '\xAB') +
                                      original.substr(Slack + to + count))
                    << "fill " << to << " " << count;
            }
}

// The lengths lie around whole 8-byte words: 1 and 7 are less than one, 9 and 17 are one byte over
// one and two, and 40 is five. The offsets put the source below, above and exactly on the
// destination, with and without overlap.
TEST(ByteRoutines, MoveIsRightForEveryOverlapAndAlignment) {
    const std::string original = Pattern();
    for (std::size_t to = 0; to < 2 * Slack; ++to)
        for (std::size_t from = 0; from < 2 * Slack; ++from)
            for (const std::size_t count : {std::size_t{1}, std::size_t{7}, std::size_t{9},
                                            std::size_t{17}, std::size_t{Span}}) {
                std::string bytes = original;
                std::string expected = original;
                // Taken from the untouched original, so overlap cannot disturb the expected bytes.
                expected.replace(to, count, original.substr(from, count));
                MoveBytes(bytes.data() + to, bytes.data() + from, count);
                EXPECT_EQ(bytes, expected) << to << " " << from << " " << count;
            }
}

// As signed chars 0x80 and 0xFF would be negative and sort before 0x01, turning the sign round.
// The "abX" case differs only past its count, and a count of 0 makes any two ranges equal.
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
        // Like memcmp, the routine is held only to the sign of its result, so that is reduced to
        // -1, 0 or 1 first.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.first << " / " << c.second;
    }
}

}  // namespace
