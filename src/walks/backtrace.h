// The backtrace of a runtime error report: where a routine's caller stands on the stack, and
// the walk outward from there. The build picks one source that implements it, one per way of
// walking (doc/design.md says which build walks which way, and why).
#pragma once

#include <cstdint>

// A frame, in the walk's own terms: its frame record, or the address its routine resumes at,
// which the unwinder gives for each frame. It is only compared and handed back to the walk,
// never read elsewhere.
using FramePosition = const void*;

// A pointer as the number the walks compare and the report prints.
inline std::uintptr_t Location(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Thumb code runs at odd addresses: bit 0 of a return address there is the instruction set,
// not part of the address. Without it, one byte back from an address is its call, everywhere.
#if defined(__arm__)
inline constexpr std::uintptr_t CodeAddressModeBits = 1;
#else
inline constexpr std::uintptr_t CodeAddressModeBits = 0;
#endif

inline std::uintptr_t CodeAddress(std::uintptr_t address) { return address & ~CodeAddressModeBits; }

// The frame of the routine that called the one asking, from the asking routine's own
// __builtin_frame_address(0) and __builtin_return_address(0): each walk uses the one it needs.
FramePosition CallerFrame(const void* ownFrameAddress, const void* ownReturnAddress);

// The return address of each frame outward from `start`, into `addresses`, at most `limit` of
// them, never past `entry`, the frame of the program's entry routine, whose return address is
// the last; how many there are. A stale start or entry ends the walk, or gives none: a walk
// never reads outside the live stack. It only walks: what is shown, and how, is the report's.
int WalkBacktrace(FramePosition start, FramePosition entry, std::uintptr_t* addresses, int limit);
