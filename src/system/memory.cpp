// Built with the compiler's own knowledge of these routines turned off, so that it cannot
// make a loop here into a call of the very routine the loop implements. The compiler calls them
// for the program's copies of text, so they move whole words where they can.
#include "system/memory.h"

namespace {

using Word = std::uintptr_t;
constexpr std::size_t WordSize = sizeof(Word);

// A word of any object's bytes. riscv64's compilers build a word at an unaligned address from
// single bytes, and its kernel may trap to emulate one, so there words move only where both
// ranges are aligned; every other processor here loads and stores one at any address.
#if defined(__riscv)
typedef Word MovedWord __attribute__((may_alias));
constexpr bool WordsAtAnyAddress = false;
#else
typedef Word MovedWord __attribute__((aligned(1), may_alias));
constexpr bool WordsAtAnyAddress = true;
#endif

// The pieces of a copy's last bytes, at any address.
typedef std::uint32_t MovedQuad __attribute__((aligned(1), may_alias));
typedef std::uint16_t MovedPair __attribute__((aligned(1), may_alias));

std::size_t Offset(const void* address) { return reinterpret_cast<Word>(address) % WordSize; }

// Whether words may move between the two addresses.
bool WordsFit(const void* to, const void* from) {
    return WordsAtAnyAddress || (Offset(to) == 0 && Offset(from) == 0);
}

// The bytes before the next word of both ranges, where they reach one together and words need it.
std::size_t HeadBytes(const void* to, const void* from, std::size_t count) {
    if (WordsAtAnyAddress || Offset(to) != Offset(from)) return 0;
    const std::size_t head = (WordSize - Offset(to)) % WordSize;
    return head < count ? head : count;
}

// A word's bytes from one address to another: whole where words fit, else a byte at a time, in
// order (which the compiler unrolls).
void MoveWord(unsigned char* to, const unsigned char* from) {
    if (WordsFit(to, from))
        *reinterpret_cast<MovedWord*>(to) = *reinterpret_cast<const MovedWord*>(from);
    else
        for (std::size_t i = 0; i < WordSize; ++i) to[i] = from[i];
}

// A piece of a forward copy's last bytes, whole where the processor takes any address.
template <std::size_t Size>
void MovePiece(unsigned char* to, const unsigned char* from) {
    if constexpr (!WordsAtAnyAddress)
        for (std::size_t i = 0; i < Size; ++i) to[i] = from[i];
    else if constexpr (Size == 4)
        *reinterpret_cast<MovedQuad*>(to) = *reinterpret_cast<const MovedQuad*>(from);
    else
        *reinterpret_cast<MovedPair*>(to) = *reinterpret_cast<const MovedPair*>(from);
}

// Fewer bytes than a word, in pieces of four, two and one.
void MoveTail(unsigned char* to, const unsigned char* from, std::size_t count) {
    if (WordSize > 4 && (count & 4) != 0) {
        MovePiece<4>(to, from);
        to += 4;
        from += 4;
    }
    if ((count & 2) != 0) {
        MovePiece<2>(to, from);
        to += 2;
        from += 2;
    }
    if ((count & 1) != 0) *to = *from;
}

}  // namespace

void* CopyBytes(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t head = HeadBytes(to, from, count); head > 0; --head, --count) *to++ = *from++;
    // Each word is loaded before it is stored, so a source above an overlapping destination
    // stays intact (MoveBytes copies so).
    for (; count >= WordSize; count -= WordSize, to += WordSize, from += WordSize)
        MoveWord(to, from);
    MoveTail(to, from, count);
    return destination;
}

void* MoveBytes(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination) + count;
    const auto* from = static_cast<const unsigned char*>(source) + count;
    // Copying from the end first keeps a source that lies below the destination intact.
    if (reinterpret_cast<Word>(destination) <= reinterpret_cast<Word>(source))
        return CopyBytes(destination, source, count);
    // A word's bytes one by one would go in the wrong order here: whole words, or bytes.
    if (WordsFit(to, from))
        for (; count >= WordSize; count -= WordSize) {
            to -= WordSize;
            from -= WordSize;
            MoveWord(to, from);
        }
    for (; count > 0; --count) *--to = *--from;
    return destination;
}

void* FillBytes(void* destination, int value, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto byte = static_cast<unsigned char>(value);
    for (std::size_t head = HeadBytes(to, to, count); head > 0; --head, --count) *to++ = byte;
    // The byte in every byte of a word, by shifts: riscv64's g++ keeps a multiplier among its
    // small constants, which ld then maps with the writable data, in one writable code segment.
    Word word = byte;
    for (std::size_t bits = 8; bits < 8 * WordSize; bits *= 2) word |= word << bits;
    if (WordsFit(to, to))
        for (; count >= WordSize; count -= WordSize, to += WordSize)
            *reinterpret_cast<MovedWord*>(to) = word;
    for (; count > 0; --count) *to++ = byte;
    return destination;
}

int CompareBytes(const void* first, const void* second, std::size_t count) {
    const auto* a = static_cast<const unsigned char*>(first);
    const auto* b = static_cast<const unsigned char*>(second);
    for (std::size_t i = 0; i < count; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}
