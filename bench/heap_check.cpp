// A program with known heap calls, for checking the heap counter: three before main, which
// must not count, and eight from main on, through C's and C++'s entry points alike.
#include <cstdlib>

namespace {
// volatile: the compiler must make every call, not fold a new and its delete away.
void* volatile Kept;
struct Early {
    Early() {
        Kept = std::malloc(16);
        std::free(Kept);
        Kept = new int(1);
    }
} early;
}  // namespace

int main() {
    void* block = std::malloc(32);      // 1
    block = std::realloc(block, 4096);  // 2
    Kept = std::calloc(4, 8);           // 3
    std::free(Kept);                    // 4
    std::free(block);                   // 5
    int* number = new int(7);           // 6
    Kept = number;
    delete static_cast<int*>(Kept);     // 7
    Kept = std::aligned_alloc(64, 64);  // 8
    return Kept == nullptr;
}
