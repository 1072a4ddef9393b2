// Two paths that each end in the same kept call: an optimiser that made the two calls one
// would make both paths report at one address. Compiled only, and its calls counted.
#include "runtime/kept_call.h"

[[KEPT_CALL]] void KeptCheck();
[[KEPT_CALL]] void FirstWrite();
[[KEPT_CALL]] void SecondWrite();

void TwoPaths(bool first) {
    if (first) {
        FirstWrite();
        KeptCheck();
    } else {
        SecondWrite();
        KeptCheck();
    }
}
