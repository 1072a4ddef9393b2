# The suite's builds of the project, each configured, built and tested by CTest itself
# (`ctest --build-and-test`), as CMake's own suite builds its projects: one build job a step,
# steps side by side. A row of steps.txt whose command is `build-and-test KIND WORD...` runs the
# command that KIND_build(VARIABLE WORD...) makes. Each build is strict (ARRAY_DEMO_STRICT): a
# warning, or a skip inside it, fails it there.

# build_and_test(VARIABLE SOURCE TREE [TARGETS T...] [OPTIONS O...] [TEST COMMAND...]): the
# command that configures SOURCE in TREE with the options O, builds the targets T (or all) there
# without cleaning it first, and runs the test COMMAND there.
function(build_and_test variable source tree)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "TARGETS;OPTIONS;TEST")
  set(command ${CMAKE_CTEST_COMMAND} --build-and-test ${source} ${tree}
    --build-generator ${CMAKE_GENERATOR} --build-noclean)
  foreach(target IN LISTS arg_TARGETS)
    list(APPEND command --build-target ${target})
  endforeach()
  list(APPEND command --build-options ${arg_OPTIONS})
  if(arg_TEST)
    list(APPEND command --test-command ${arg_TEST})
  endif()
  set(${variable} "${command}" PARENT_SCOPE)
endfunction()

# The tests of an inner tree, as many at once as the run has CPUs.
set(inner_tests ${CMAKE_CTEST_COMMAND} -j ${ARRAY_DEMO_JOBS} --output-on-failure --no-tests=error)
# The program tests and the checks of the images, built once for this machine: they start the
# program under test as a child (ARRAY_DEMO, and ARRAY_DEMO_WRAPPER for what starts it) and read
# the images of every architecture, so they serve every build of the program here; and
# doc_figures, which sets the other architectures' benchmark beside the docs.
set(program_tests_tree ${top}/build/program-tests)
set(program_tests ${program_tests_tree}/tests/program_tests)
set(image_tests ${program_tests_tree}/tests/image_tests)
function(program-tests_build variable)
  build_and_test(command ${top} ${program_tests_tree} TARGETS program_tests image_tests
    doc_figures bench_emulated OPTIONS -DCMAKE_BUILD_TYPE=Release -DARRAY_DEMO_LTO=OFF -DBUILD_TESTING=ON
    -DARRAY_DEMO_STRICT=ON)
  set(${variable} "${command}" PARENT_SCOPE)
endfunction()

# matrix_flags(VARIABLE SET KIND COMPILER): the flags of KIND (cxx or ld) of the set SET of
# build-flags.txt, without the words that COMPILER lacks; Debian's are this system's.
function(matrix_flags variable set kind compiler)
  rows(words ${CMAKE_CURRENT_SOURCE_DIR}/build-flags.txt set=${set} kind=${kind} words)
  string(REPLACE ";" " " words "${words}")
  if(words STREQUAL "dpkg-buildflags")
    set(words)
    if(kind STREQUAL "cxx")
      set(asked CPPFLAGS CXXFLAGS)
    else()
      set(asked LDFLAGS)
    endif()
    foreach(flags IN LISTS asked)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        dpkg-buildflags --get ${flags} WORKING_DIRECTORY ${top} OUTPUT_VARIABLE got
        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
      # A failed one (or none installed) stops here: no flags would build a row without them.
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${flags} ended with ${status}")
      endif()
      string(APPEND words " ${got}")
    endforeach()
    # The sources are named as they lie, for the tests that read their lines.
    file(REAL_PATH ${top} real_top)
    string(REPLACE "-ffile-prefix-map=${real_top}=." "" words "${words}")
  endif()
  rows(lacks ${CMAKE_CURRENT_SOURCE_DIR}/build-flags.txt set=${compiler} kind=lacks words)
  string(REPLACE ";" " " lacks "${lacks}")
  separate_arguments(lacks UNIX_COMMAND "${lacks}")
  foreach(word IN LISTS lacks)
    string(REPLACE "${word}" "" words "${words}")
  endforeach()
  string(STRIP "${words}" words)
  set(${variable} "${words}" PARENT_SCOPE)
endfunction()

# A build of build-matrix.txt (a compiler, build type, link-time optimisation setting or
# distribution's flags that the workflow presets do not already test) with the program tests
# run against its executable: a report's addresses depend on how the program was compiled.
function(matrix_build variable name)
  rows(row ${CMAKE_CURRENT_SOURCE_DIR}/build-matrix.txt name=${name} compiler type lto
    freestanding flags)
  separate_arguments(row UNIX_COMMAND "${row}")
  list(POP_FRONT row compiler type lto freestanding set)
  set(cxxflags)
  set(ldflags)
  if(NOT set STREQUAL "-")
    matrix_flags(cxxflags ${set} cxx ${compiler})
    matrix_flags(ldflags ${set} ld ${compiler})
  endif()
  set(tree ${top}/build/matrix/${name})
  build_and_test(command ${top} ${tree} TARGETS array-demo
    OPTIONS -DCMAKE_CXX_COMPILER=${compiler} "-DCMAKE_CXX_FLAGS=${cxxflags}"
    "-DCMAKE_EXE_LINKER_FLAGS=${ldflags}" -DCMAKE_BUILD_TYPE=${type} -DARRAY_DEMO_LTO=${lto}
    -DARRAY_DEMO_FREESTANDING=${freestanding} -DBUILD_TESTING=OFF -DARRAY_DEMO_STRICT=ON
    TEST ${CMAKE_COMMAND} -E env ARRAY_DEMO=${tree}/array-demo ${program_tests} --gtest_brief=1)
  set(${variable} "${command}" PARENT_SCOPE)
endfunction()

# The test framework for Linux on ARCH (tests/framework: googletest and the tests' own support),
# built once for every build of the architecture, whichever compiler.
function(framework_tree variable arch)
  set(${variable} ${top}/build/cross/${arch}-framework PARENT_SCOPE)
endfunction()
function(framework_build variable arch)
  framework_tree(tree ${arch})
  build_and_test(command ${top}/tests/framework ${tree}
    OPTIONS -DCMAKE_TOOLCHAIN_FILE=${top}/cmake/linux-${arch}.cmake -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
  set(${variable} "${command}" PARENT_SCOPE)
endfunction()

# The build NAME of cross-arch.txt for Linux on ARCH, and its suite run under user-mode
# emulation: the unit tests, and the program tests built for this machine against the program
# started through the emulator (with failed and short writes injected by strace, and every report
# address read by LLVM's symbolizer).
function(cross_build variable arch name)
  rows(row ${CMAKE_CURRENT_SOURCE_DIR}/cross-arch.txt name=${name} compiler type freestanding
    static)
  separate_arguments(row UNIX_COMMAND "${row}")
  list(POP_FRONT row compiler type freestanding static)
  framework_tree(framework ${arch})
  set(options --toolchain ${top}/cmake/linux-${arch}.cmake
    -DARRAY_DEMO_TEST_FRAMEWORK=${framework} -DARRAY_DEMO_PROGRAM_TESTS=${program_tests}
    -DARRAY_DEMO_IMAGE_TESTS=${image_tests} -DCMAKE_BUILD_TYPE=${type}
    -DARRAY_DEMO_FREESTANDING=${freestanding} -DBUILD_TESTING=ON -DARRAY_DEMO_STRICT=ON)
  if(NOT compiler STREQUAL "g++")
    list(APPEND options -DCMAKE_CXX_COMPILER=${compiler})
  endif()
  if(NOT static STREQUAL "-")
    list(APPEND options -DARRAY_DEMO_STATIC=${static})
  endif()
  # What the compiler makes of the sources is checked in its first build of the table alone.
  rows(first ${CMAKE_CURRENT_SOURCE_DIR}/cross-arch.txt compiler=${compiler} name)
  list(GET first 0 first)
  if(NOT name STREQUAL first)
    list(APPEND options -DARRAY_DEMO_COMPILER_CHECKS=OFF)
  endif()
  build_and_test(command ${top} ${top}/build/cross/${arch}-${name} OPTIONS ${options}
    TEST ${inner_tests})
  set(${variable} "${command}" PARENT_SCOPE)
endfunction()
