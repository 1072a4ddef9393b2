# A GCC for Windows on ARM64, as a user of a GCC with that target would configure with it:
# Debian has none, so its x86-64 mingw-w64 GCC stands in, never asked to link. The build must
# stop at configure, saying why (tests/CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
