// A program whose first act is an access that the C++ library's checks refuse: built like the
// program, with those checks on, it must stop with their status and write nothing.
#include <array>
#include <cstddef>

#include "runtime/runtime.h"

int main() {
    StartUp();
    std::array<int, 2> cells{};
    volatile std::size_t outside = cells.size();
    cells[outside] = 1;
    EndProgram();
}
