// The terminal screen that the terminal tests read a run from shows what a terminal shows of
// the moves, erasing and titles that wine's console writes around the text.
#include "terminal_screen.h"

#include <gtest/gtest.h>

#include "support/source_place.h"

namespace {

TEST(TerminalScreen, FollowsTheCursorAndTheErasing) {
    SKIP_WITHOUT("tmux");
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"plain lines", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"a blank as a move", "Element\x1b[K\x1b[1C0\r\n", {"Element 0"}},
        {"the cursor hidden and shown", "\x1b[?25la\x1b[?25hb", {"ab"}},
        {"a title", "\x1b]0;title\ax", {"x"}},
        {"placed and erased", "xyz\x1b[1;2H\x1b[K\x1b[2;3Hq", {"x", "  q"}},
        {"the screen cleared", "old\x1b[2J\x1b[Hnew", {"new"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Screen(c.bytes), c.rows) << c.name;
}

}  // namespace
