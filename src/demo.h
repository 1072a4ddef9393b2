// The program's run: list the table, change element 4, list it again with indices.
#pragma once

#include <cstdint>

#include "number_table.h"

extern NumberTable Numbers;
extern std::int16_t CurrentElement;
extern std::int16_t ElementIndex;

// Kept a real call: a runtime error report locates a failed line in this routine.
[[gnu::noinline]] void RunDemo();
