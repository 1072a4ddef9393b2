# Linux on s390x, hosted, cross-compiled (its row of linux-cross.txt).
set(LINUX_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
