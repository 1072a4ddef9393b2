# Linux on armhf, hosted, cross-compiled (its row of linux-cross.txt).
set(LINUX_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
