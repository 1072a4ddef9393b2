// The walk along frame records, on made-up stacks that lie, as real ones do, above the walk's
// own frame: each spoils one link the way a broken or stale stack would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "walks/backtrace.h"
#include "walks/frame_record.h"

namespace {

constexpr int Frames = 12;
constexpr int None = -1;

const void* Code(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// Frame i lies below frame i + 1, as on a real stack, and returns to 0x100 + i.
void Link(StackFrame (&stack)[Frames]) {
    for (int i = 0; i < Frames; ++i)
        stack[i] = {i + 1 < Frames ? &stack[i + 1] : nullptr, Code(0x100 + i)};
}

TEST(FrameWalk, StopsAtTheFirstReasonToDistrustTheNextFrame) {
    const struct {
        const char* name;
        int start;
        int entry;
        int changedFrame;  // a frame whose link or return address the case spoils
        int changedNext;   // its new link, or None
        bool emptyReturn;  // the spoiled frame's return address is empty instead
        int lines;         // return addresses taken: those of frames start, start + 1, ...
    } cases[] = {
        {"ends below the entry frame", 0, 3, None, 0, false, 3},
        {"starts at the entry frame", 3, 3, None, 0, false, 0},
        {"no more than asked for", 0, 11, None, 0, false, 9},
        {"empty return address", 0, 11, 1, 0, true, 1},
        {"empty link", 0, 11, 1, None, false, 2},
        {"link pointing down the stack", 0, 11, 2, 0, false, 3},
        {"link to the frame itself", 0, 11, 1, 1, false, 2},
        {"stale link above the entry frame", 0, 3, 1, 10, false, 2},
    };
    for (const auto& c : cases) {
        StackFrame stack[Frames];
        Link(stack);
        if (c.changedFrame != None && c.emptyReturn) stack[c.changedFrame].returnAddress = nullptr;
        if (c.changedFrame != None && !c.emptyReturn)
            stack[c.changedFrame].next = c.changedNext == None ? nullptr : &stack[c.changedNext];

        std::vector<std::uintptr_t> expected;
        for (int i = 0; i < c.lines; ++i) expected.push_back(0x100 + c.start + i);
        std::uintptr_t addresses[9] = {};
        const int count = WalkBacktrace(&stack[c.start], &stack[c.entry], addresses, 9);
        EXPECT_EQ(std::vector<std::uintptr_t>(addresses, addresses + count), expected) << c.name;
    }
}

// A record outside the live stack, here one in static storage, is not read at all.
TEST(FrameWalk, ARecordBelowTheWalksOwnFrameIsNotRead) {
    static StackFrame outside[2] = {{&outside[1], Code(0x100)}, {nullptr, Code(0x101)}};
    StackFrame entry[1] = {};
    std::uintptr_t addresses[9] = {};
    EXPECT_EQ(WalkBacktrace(&outside[0], &entry[0], addresses, 9), 0);
}

}  // namespace
