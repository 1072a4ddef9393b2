// The walk along frame records, on made-up stacks that lie, as real ones do, above the walk's
// own frame: each spoils one link the way a broken or stale stack would. The records are laid
// out as this processor's are (walks/frame_record.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "walks/backtrace.h"
#include "walks/frame_record.h"

namespace {

constexpr int Frames = 12;
constexpr int None = -1;
constexpr std::ptrdiff_t Spacing = 32;  // words from frame to frame: room for any record
constexpr std::ptrdiff_t Below = 16;    // words below the first frame

const void* Code(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// Frame i lies below frame i + 1, as on a real stack, and returns to 0x100 + i. Where the
// processor keeps a return address in the caller's frame, frame i's lies in frame i + 1's.
struct MadeUpStack {
    FrameWord words[Below + Spacing * (Frames + 1)] = {};

    const void* Frame(int i) const { return &words[Below + Spacing * i]; }
    FrameWord& Next(int i) { return words[Below + Spacing * i + FrameNextWord]; }
    FrameWord& Return(int i) {
        return words[Below + Spacing * (FrameReturnInCaller ? i + 1 : i) + FrameReturnWord];
    }
    void Link() {
        for (int i = 0; i < Frames; ++i) {
            Next(i) = i + 1 < Frames ? Frame(i + 1) : nullptr;
            Return(i) = Code(0x100 + i);
        }
    }
};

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
        MadeUpStack stack;
        stack.Link();
        const bool linkSpoiled = c.changedFrame != None && !c.emptyReturn;
        if (c.changedFrame != None && c.emptyReturn) stack.Return(c.changedFrame) = nullptr;
        if (linkSpoiled)
            stack.Next(c.changedFrame) =
                c.changedNext == None ? nullptr : stack.Frame(c.changedNext);

        // A return address kept in the caller's frame is not read where the link to that frame
        // is in doubt: the spoiled frame's own is not taken.
        const int lines = FrameReturnInCaller && linkSpoiled ? c.lines - 1 : c.lines;
        std::vector<std::uintptr_t> expected;
        for (int i = 0; i < lines; ++i) expected.push_back(0x100 + c.start + i);
        std::uintptr_t addresses[9] = {};
        const int count = WalkBacktrace(stack.Frame(c.start), stack.Frame(c.entry), addresses, 9);
        EXPECT_EQ(std::vector<std::uintptr_t>(addresses, addresses + count), expected) << c.name;
    }
}

// A record outside the live stack, here one in static storage, is not read at all.
TEST(FrameWalk, ARecordBelowTheWalksOwnFrameIsNotRead) {
    static MadeUpStack outside;
    outside.Link();
    const FrameWord entry[1] = {};
    std::uintptr_t addresses[9] = {};
    EXPECT_EQ(WalkBacktrace(outside.Frame(0), &entry[0], addresses, 9), 0);
}

}  // namespace
