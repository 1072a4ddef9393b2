# Linux on riscv64, hosted, cross-compiled (its row of linux-cross.txt).
set(LINUX_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
