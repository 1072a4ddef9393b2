# Cross-compiling for Linux on another architecture, the executables run under user-mode
# emulation; the including toolchain file sets LINUX_TRIPLET, QEMU_ARCH and
# CMAKE_SYSTEM_PROCESSOR. The compiler is Debian's g++-<triplet>, or clang++ when given
# (-DCMAKE_CXX_COMPILER=clang++), which builds for the same triplet with that GCC's libraries.
# Either way the binutils are the triplet's.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${LINUX_TRIPLET}-g++)
endif()
set(CMAKE_CXX_COMPILER_TARGET ${LINUX_TRIPLET})
set(CMAKE_ASM_COMPILER_TARGET ${LINUX_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${LINUX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The emulator finds a dynamically linked program's loader and libraries under the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${QEMU_ARCH}-static -L /usr/${LINUX_TRIPLET})
