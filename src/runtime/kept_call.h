// A routine whose return address and caller's frame locate a runtime error report must stay a
// call of its own at every site, with nothing of it seen by the optimiser: GCC's noipa says so;
// clang has no such attribute, and for it noinline is the equivalent, with nomerge, which keeps
// two calls on two paths from being made one. (GCC merges such tails only by cross-jumping,
// which the build turns off for the program's code.)
#pragma once

#if defined(__clang__)
#define KEPT_CALL gnu::noinline, clang::nomerge
#else
#define KEPT_CALL gnu::noipa
#endif
