# Every Windows build: the mingw-w64 GCC's and clang's with lld, each with no C runtime (as its
# preset builds it) and on the C runtime (the preset with ARRAY_DEMO_FREESTANDING=OFF), for the
# 32-bit product and the 64-bit build, where the cross compilers are installed: each a sub-build
# configured from its preset in a folder of its own under this build's windows/, so that nothing
# is written outside this build's tree.
# Sets windows_builds, a record a build for its tests (NAME PRESET TRIPLET HOSTED "EXE"), and
# windows_freestanding_executables, the images with no C runtime that the benchmark and the
# docs' figures show, in this order: GCC's i686 and x86-64, clang's i686 and x86-64.
include(ExternalProject)
find_program(LLD ld.lld)
find_program(LLVM_SYMBOLIZER llvm-symbolizer)
cmake_host_system_information(RESULT build_jobs QUERY NUMBER_OF_LOGICAL_CORES)
# Folder, preset, triplet, C runtime.
set(builds
  "windows-i686 windows-i686 i686-w64-mingw32 OFF"
  "windows-x86_64 windows-x86_64 x86_64-w64-mingw32 OFF"
  "windows-clang-i686 windows-clang-i686 i686-w64-mingw32 OFF"
  "windows-clang-x86_64 windows-clang-x86_64 x86_64-w64-mingw32 OFF"
  "windows-i686-hosted windows-i686 i686-w64-mingw32 ON"
  "windows-x86_64-hosted windows-x86_64 x86_64-w64-mingw32 ON"
  "windows-clang-i686-hosted windows-clang-i686 i686-w64-mingw32 ON"
  "windows-clang-x86_64-hosted windows-clang-x86_64 x86_64-w64-mingw32 ON")
set(windows_builds)
set(windows_freestanding_executables)
foreach(build IN LISTS builds)
  separate_arguments(fields UNIX_COMMAND "${build}")
  list(GET fields 0 name)
  list(GET fields 1 preset)
  list(GET fields 2 triplet)
  list(GET fields 3 hosted)
  set(folder ${CMAKE_BINARY_DIR}/windows/${name})
  list(APPEND windows_builds "${build} \"${folder}/array-demo.exe\"")
  if(NOT hosted)
    list(APPEND windows_freestanding_executables ${folder}/array-demo.exe)
  endif()
  # clang's builds need lld and LLVM's tools too.
  find_program(MINGW_${triplet} ${triplet}-g++)
  if(NOT MINGW_${triplet} OR (preset MATCHES "clang" AND NOT (LLVM_SYMBOLIZER AND LLD)))
    continue()
  endif()
  # A build of its own, with its own make: no jobserver of this one is handed down.
  set(own ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS)
  set(configure ${own} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> --preset ${preset})
  if(hosted)
    list(APPEND configure -DARRAY_DEMO_FREESTANDING=OFF)
  endif()
  ExternalProject_Add(${name} SOURCE_DIR ${PROJECT_SOURCE_DIR} BINARY_DIR ${folder}
    PREFIX ${CMAKE_BINARY_DIR}/windows/${name}-steps CONFIGURE_COMMAND ${configure}
    BUILD_COMMAND ${own} ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${build_jobs}
    INSTALL_COMMAND "" BUILD_ALWAYS ON USES_TERMINAL_CONFIGURE ON USES_TERMINAL_BUILD ON)
endforeach()
