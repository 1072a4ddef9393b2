# Every Windows build of windows-builds.txt, where the tools that make it are installed: each a
# sub-build configured from its preset in a folder of its own under this build's windows/, so
# that nothing is written outside this build's tree.
# Sets windows_builds, the builds' names, with windows_NAME_FIELD for each of their fields and
# their machines' (windows_fields), and windows_NAME_exe and _tools (what makes it: its own tools
# and its machine's binutils), for its tests; and windows_freestanding_executables, the images
# with no C runtime that the benchmark and the docs' figures show, of the builds made here, in
# the table's order: GCC's i686 and x86-64, clang's i686, x86-64 and ARM64.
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
set(windows_fields preset machine bits runtime runner objcopy strip dlltool relocated_base)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/windows-builds.txt ${CMAKE_CURRENT_LIST_DIR}/windows-machines.txt)
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/table
  ${CMAKE_CURRENT_LIST_DIR}/windows-builds.txt name ${windows_fields} tools
  OUTPUT_VARIABLE rows OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" rows "${rows}")
set(windows_builds)
set(windows_freestanding_executables)
foreach(row IN LISTS rows)
  string(REPLACE " " ";" values "${row}")
  list(POP_FRONT values name)
  foreach(field IN LISTS windows_fields)
    list(POP_FRONT values windows_${name}_${field})
  endforeach()
  set(tools ${windows_${name}_objcopy} ${values})
  if(NOT windows_${name}_dlltool STREQUAL "-")
    list(APPEND tools ${windows_${name}_dlltool})
  endif()
  set(preset ${windows_${name}_preset})
  set(runtime ${windows_${name}_runtime})
  set(folder ${CMAKE_BINARY_DIR}/windows/${name})
  list(APPEND windows_builds ${name})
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
