// A routine whose return address and caller's frame locate a runtime error report must stay a
// call of its own at every site, with nothing of it seen by the optimiser: GCC's noipa says so;
// clang has no such attribute, and for it noinline is the equivalent.
#pragma once

#if defined(__clang__)
#define KEPT_CALL gnu::noinline
#else
#define KEPT_CALL gnu::noipa
#endif
