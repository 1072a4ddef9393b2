// A program with known heap calls, for checking the heap counter: three before main, which
// must not count, and eight from main on, through C's and C++'s entry points alike, to its end.
#include <cstdlib>

namespace {

// Every pointer goes through this volatile and is read back from it: the compiler must make
// each call, since it cannot see what a call is given or what becomes of its result.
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
    Kept = std::malloc(32);           // 1
    Kept = std::realloc(Kept, 4096);  // 2
    void* const block = Kept;
    Kept = std::calloc(4, 8);  // 3
    std::free(Kept);           // 4
    Kept = block;
    std::free(Kept);                    // 5
    Kept = new int(7);                  // 6
    delete static_cast<int*>(Kept);     // 7
    Kept = std::aligned_alloc(64, 64);  // 8
    // Ended here, so that the C runtime's own calls at its exit, which differ from one version
    // of it to the next, are not among those counted.
    std::_Exit(Kept == nullptr);
}
