// A program that starts up as the program does, then reads back from the kernel the two
// signal dispositions that start-up set: each ignored, with no flags and an empty mask. The
// kernel takes every word of the sigaction it is given, so a word that start-up left out comes
// back as whatever lay beside it. The status is 0 where both are so, else the signal's number.
#include <cstddef>

#include "runtime/runtime.h"
#include "system/linux_calls.h"
#include "system/os.h"

namespace {

constexpr long SigPipe = 13;
constexpr long SigXfsz = 25;
constexpr long SignalSetSize = 8;

// Whether `signal` is ignored and nothing more: the kernel writes its sigaction into `old`,
// which is longer than any processor's, handler first.
bool IgnoredAlone(long signal) {
    unsigned long old[8] = {};
    const long result =
        LinuxCall(LinuxCalls.rtSigaction, signal, 0, reinterpret_cast<long>(old), SignalSetSize);
    bool alone = result == 0 && old[0] == 1;
    for (std::size_t i = 1; i < sizeof old / sizeof old[0]; ++i) alone = alone && old[i] == 0;
    return alone;
}

}  // namespace

int main() {
    StartUp();
    if (!IgnoredAlone(SigPipe)) OsExit(SigPipe);
    if (!IgnoredAlone(SigXfsz)) OsExit(SigXfsz);
    OsExit(0);
}
