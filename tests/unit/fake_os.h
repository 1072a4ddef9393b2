// A scripted system layer for the unit tests: records every write and can make one of them
// fail or come back short, on a handle that may pose as a console.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Short: the write succeeds with half the bytes; Nothing: it succeeds having written none.
// Overlong: the write reports 2^32 bytes more than it was given, a count that only a narrowed
// comparison would take for the one asked.
enum class Trouble { None, Fails, Short, Nothing, Overlong };

struct FakeOs {
    std::string output;                     // bytes the writes reported as written
    std::vector<std::uint32_t> writeSizes;  // size asked by each write call
    int troubledWrite = 0;                  // 1-based number of the write that has trouble
    Trouble trouble = Trouble::None;
    bool console = false;
    std::uint32_t codePage = 0;
};

extern FakeOs Fake;

// Resets the fake and every piece of program-wide console state to what start-up leaves.
void ResetConsole();
