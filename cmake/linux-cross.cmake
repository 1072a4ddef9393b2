# Cross-compiling for Linux on another architecture with Debian's g++-<triplet> compilers, the
# executables run under user-mode emulation; the including toolchain file sets LINUX_TRIPLET,
# QEMU_ARCH and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${LINUX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LINUX_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${LINUX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The emulator finds a dynamically linked program's loader and libraries under the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${QEMU_ARCH}-static -L /usr/${LINUX_TRIPLET})
