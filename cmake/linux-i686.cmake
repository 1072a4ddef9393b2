# Linux on i686, hosted, cross-compiled (its row of linux-cross.txt).
set(LINUX_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
