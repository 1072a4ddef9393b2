// The C library's names for the byte routines, for the builds that link none: the compiler
// emits calls to these four wherever it copies, fills or compares memory.
#include "system/memory.h"

extern "C" {
void* memcpy(void* destination, const void* source, std::size_t count) {
    return CopyBytes(destination, source, count);
}
void* memmove(void* destination, const void* source, std::size_t count) {
    return MoveBytes(destination, source, count);
}
void* memset(void* destination, int value, std::size_t count) {
    return FillBytes(destination, value, count);
}
int memcmp(const void* first, const void* second, std::size_t count) {
    return CompareBytes(first, second, count);
}
}
