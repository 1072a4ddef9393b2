// The C++ library's own checks (_GLIBCXX_ASSERTIONS, which distributions build with by default)
// call this when one fails; the C runtime's version prints a message and aborts. With no C
// runtime the program stops at once, writing nothing more, with the status a shell shows for a
// program stopped by an abort: a failed check of the library's is no runtime error of the
// program's, and has no report. (Declared by the library with the GNU attribute, which clang does
// not take for the standard one.)
#include <cstddef>

#include "system/os.h"

inline constexpr std::uint32_t LibraryCheckFailedStatus = 134;

#if defined(_GLIBCXX_ASSERTIONS)  // else the library has no checks that call it
namespace std {
[[gnu::noreturn]] void __glibcxx_assert_fail(const char*, int, const char*, const char*) noexcept {
    OsExit(LibraryCheckFailedStatus);
}
}  // namespace std
#endif
