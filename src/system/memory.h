// The byte routines behind memcpy, memmove, memset and memcmp, which the compiler may call
// where the code names none; a build without a C library exports them under those names.
#pragma once

#include <cstddef>
#include <cstdint>

void* CopyBytes(void* destination, const void* source, std::size_t count);
// Correct for overlapping ranges, either way round.
void* MoveBytes(void* destination, const void* source, std::size_t count);
void* FillBytes(void* destination, int value, std::size_t count);
// Compares as unsigned bytes: negative, zero or positive.
int CompareBytes(const void* first, const void* second, std::size_t count);
