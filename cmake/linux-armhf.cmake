set(LINUX_TRIPLET arm-linux-gnueabihf)
set(QEMU_ARCH arm)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
