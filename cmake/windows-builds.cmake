# Every Windows build of windows-builds.txt, where the tools that make it are installed: each a
# sub-build configured from its preset in a folder of its own under this build's windows/, so
# that nothing is written outside this build's tree.
# Sets windows_builds, the builds' names, with windows_NAME_preset, _triplet, _runtime, _objcopy,
# _exe and _tools for each, for its tests; and windows_freestanding_executables, the images with
# no C runtime that the benchmark and the docs' figures show, of the builds made here, in the
# table's order: GCC's i686 and x86-64, clang's i686, x86-64 and ARM64.
include(ExternalProject)
# With make, a sub-build is a recursive make of this one's, and draws on its jobserver (the
# -j of this build); with another generator it runs alone, with the jobs this build was given.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(build_command "$(MAKE)")
  set(alone OFF)
else()
  set(build_command ${CMAKE_COMMAND} --build <BINARY_DIR>)
  set(alone ON)
endif()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/windows-builds.txt rows REGEX "^windows")
set(windows_builds)
set(windows_freestanding_executables)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "[ ]+" ";" fields "${row}")
  list(POP_FRONT fields name preset triplet runtime release objcopy)
  set(tools ${objcopy} ${fields})
  set(folder ${CMAKE_BINARY_DIR}/windows/${name})
  list(APPEND windows_builds ${name})
  set(windows_${name}_preset ${preset})
  set(windows_${name}_triplet ${triplet})
  set(windows_${name}_runtime ${runtime})
  set(windows_${name}_objcopy ${objcopy})
  set(windows_${name}_exe ${folder}/array-demo.exe)
  set(windows_${name}_tools ${tools})
  set(missing OFF)
  foreach(tool IN LISTS tools)
    find_program(TOOL_${tool} ${tool})
    if(NOT TOOL_${tool})
      set(missing ON)
    endif()
  endforeach()
  if(missing)
    continue()
  endif()
  if(runtime STREQUAL "none")
    list(APPEND windows_freestanding_executables ${folder}/array-demo.exe)
  endif()
  set(configure ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G ${CMAKE_GENERATOR}
    --preset ${preset})
  if(runtime STREQUAL "msvcrt")
    list(APPEND configure -DARRAY_DEMO_FREESTANDING=OFF)
  endif()
  ExternalProject_Add(${name} SOURCE_DIR ${PROJECT_SOURCE_DIR} BINARY_DIR ${folder}
    PREFIX ${CMAKE_BINARY_DIR}/windows/${name}-steps CONFIGURE_COMMAND ${configure}
    BUILD_COMMAND ${build_command} INSTALL_COMMAND "" BUILD_ALWAYS ON USES_TERMINAL_BUILD ${alone})
endforeach()
