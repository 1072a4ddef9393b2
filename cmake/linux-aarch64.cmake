# Linux on aarch64, hosted, cross-compiled (its row of linux-cross.txt).
set(LINUX_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
