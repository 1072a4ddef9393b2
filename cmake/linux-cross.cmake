# Cross-compiling for Linux on another architecture, the executables run under user-mode
# emulation; the including toolchain file sets LINUX_ARCH, whose row of linux-cross.txt gives
# the triplet, the emulator and the processor. The compiler is Debian's g++-<triplet>, or
# clang++ when given (-DCMAKE_CXX_COMPILER=clang++), which builds for the same triplet with that
# GCC's libraries. Either way the binutils are the triplet's.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/table
  ${CMAKE_CURRENT_LIST_DIR}/linux-cross.txt arch=${LINUX_ARCH} triplet qemu processor clang_lto_link
  OUTPUT_VARIABLE row OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE " " ";" row "${row}")
list(POP_FRONT row LINUX_TRIPLET QEMU_ARCH CMAKE_SYSTEM_PROCESSOR clang_lto_link)
set(CMAKE_SYSTEM_NAME Linux)
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${LINUX_TRIPLET}-g++)
endif()
# clang's link-time optimised links as the row says, CMake's check of them too: its test project
# reads this file before it knows the compiler, so it is handed the choice.
if(CMAKE_CXX_COMPILER MATCHES "clang" AND NOT clang_lto_link STREQUAL "-")
  set(LINUX_CLANG_LTO_LINK ${clang_lto_link})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LINUX_CLANG_LTO_LINK)
if(LINUX_CLANG_LTO_LINK)
  set(CMAKE_CXX_LINK_OPTIONS_IPO -flto ${LINUX_CLANG_LTO_LINK})
endif()
set(CMAKE_CXX_COMPILER_TARGET ${LINUX_TRIPLET})
set(CMAKE_ASM_COMPILER_TARGET ${LINUX_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${LINUX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The emulator, by whichever of its names this system has (tests/launchers/qemu knows them),
# finds a dynamically linked program's loader and libraries under the prefix.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tests/launchers/qemu ${QEMU_ARCH}
  OUTPUT_VARIABLE emulator OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT emulator)
  set(emulator qemu-${QEMU_ARCH}-static)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} -L /usr/${LINUX_TRIPLET})
