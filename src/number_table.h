// The fixed table of numbers and the guarded update of one of its elements.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::size_t NumberTableLength = 5;
using NumberTable = std::array<std::int16_t, NumberTableLength>;

inline constexpr std::int16_t NewElementValue = 1949;

// Stores NewElementValue at `index` when it is below `bound`; otherwise writes the line
// " index is out of bounds" on ProgramOutput and leaves the table as it was. An index outside
// the table is treated like one at the bound, whatever bound the caller gave.
[[gnu::noinline]] void ModifyElement(NumberTable& table, std::int16_t index, std::int16_t bound);
