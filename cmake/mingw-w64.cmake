# Cross-compiling for Windows; the including toolchain file sets MINGW_TRIPLET and
# CMAKE_SYSTEM_PROCESSOR, and MINGW_CLANG for clang and lld in the place of Debian's mingw-w64
# GCC: clang builds for the same triplet with that GCC's C++ library, support library and
# runtime. For a triplet Debian has no GCC for, MINGW_HEADERS_ONLY_FROM names the triplet whose
# GCC lends its C++ library's headers alone: there is then no library to link.
set(CMAKE_SYSTEM_NAME Windows)
if(MINGW_HEADERS_ONLY_FROM)
  set(gcc_triplet ${MINGW_HEADERS_ONLY_FROM})
  set(COMPILER_SUPPORT_LIBRARY "")
  set(CMAKE_SYSROOT /usr/share/mingw-w64)
  # Nothing to link a compiler's test program with, nor the libraries CMake gives every
  # Windows program.
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "")
  # Nor does the resource compiler's preprocessor find those headers by the triplet.
  set(rc_sysroot " --preprocessor-arg=--sysroot=${CMAKE_SYSROOT}")
else()
  set(gcc_triplet ${MINGW_TRIPLET})
  set(COMPILER_SUPPORT_LIBRARY gcc)
  set(CMAKE_SYSROOT /usr/${MINGW_TRIPLET})
endif()
if(MINGW_CLANG)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLET})
  set(CMAKE_ASM_COMPILER clang)
  set(CMAKE_ASM_COMPILER_TARGET ${MINGW_TRIPLET})
  # LLVM's own tools, in its own folder: the resource compiler, and the binutils that read the
  # images and their PDBs.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-prog-name=llvm-windres
    OUTPUT_VARIABLE CMAKE_RC_COMPILER OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(llvm_tools ${CMAKE_RC_COMPILER} DIRECTORY)
  set(CMAKE_RC_FLAGS_INIT "--target=${MINGW_TRIPLET} --preprocessor-arg=--target=${MINGW_TRIPLET}${rc_sysroot}")
  # clang 14 does not find Debian's mingw-w64 GCC, whose folder is named for its version and
  # thread model: its folder of libraries and C++ headers is asked of it.
  execute_process(COMMAND ${gcc_triplet}-g++ -print-libgcc-file-name
    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  execute_process(COMMAND ${gcc_triplet}-g++ -print-file-name=include/c++
    OUTPUT_VARIABLE cxx_headers OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR NOT IS_DIRECTORY "${cxx_headers}")
    message(FATAL_ERROR "clang builds for ${MINGW_TRIPLET} with the C++ library of "
      "${gcc_triplet}-g++, which is not installed (Debian: g++-mingw-w64)")
  endif()
  get_filename_component(gcc_libraries ${libgcc} DIRECTORY)
  set(CMAKE_CXX_FLAGS_INIT "-stdlib++-isystem ${cxx_headers} \
-stdlib++-isystem ${cxx_headers}/${gcc_triplet} -stdlib++-isystem ${cxx_headers}/backward \
-fuse-ld=lld")
  if(COMPILER_SUPPORT_LIBRARY)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${gcc_libraries}")
  endif()
  set(CMAKE_OBJDUMP ${llvm_tools}/llvm-objdump)
else()
  set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc)
  set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++)
  set(CMAKE_ASM_COMPILER ${MINGW_TRIPLET}-gcc)
  set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
endif()
# The triplet's own headers and libraries, and none of the building system's.
set(CMAKE_FIND_ROOT_PATH ${CMAKE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
