// A frame record as the program's own code lays it down with frame pointers kept (or, on 64-bit
// PowerPC and on s390x, the back chain the ABI keeps): where a routine's frame pointer, as
// __builtin_frame_address(0) gives it, finds its caller's, and the address the routine returns
// to. The build gives each processor's layout, in words from where the frame pointer points:
// - FRAME_NEXT_WORD: the caller's frame pointer;
// - FRAME_RETURN_WORD: the return address, from the frame pointer, or, with
//   FRAME_RETURN_IN_CALLER, from the caller's (64-bit PowerPC saves it in the caller's frame).
#pragma once

#include <cstddef>

using FrameWord = const void*;

inline constexpr std::ptrdiff_t FrameNextWord = FRAME_NEXT_WORD;
inline constexpr std::ptrdiff_t FrameReturnWord = FRAME_RETURN_WORD;
inline constexpr bool FrameReturnInCaller = FRAME_RETURN_IN_CALLER;

inline const void* NextFrame(const void* frame) {
    return static_cast<const FrameWord*>(frame)[FrameNextWord];
}

inline const void* FrameReturnAddress(const void* frame) {
    return static_cast<const FrameWord*>(FrameReturnInCaller ? NextFrame(frame)
                                                             : frame)[FrameReturnWord];
}
