# Linux on ppc64le, hosted, cross-compiled (its row of linux-cross.txt).
set(LINUX_ARCH ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
