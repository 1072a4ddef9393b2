set(MINGW_TRIPLET aarch64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(MINGW_CLANG ON)
# Debian has no GCC and no libraries for this triplet: clang takes the C++ library's headers of
# the x86-64 GCC (the program uses no part of it that is compiled), the headers that mingw-w64
# shares between all its triplets, and no library at all.
set(MINGW_HEADERS_ONLY_FROM x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
