set(LINUX_TRIPLET i686-linux-gnu)
set(QEMU_ARCH i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
