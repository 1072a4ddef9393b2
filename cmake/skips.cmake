# A test skips only by exit status 77, having said what it lacked: tests/launchers/needs for a
# script, and for a googletest executable its main (tests/support/test_main.cpp), which ends so
# where a case was skipped or disabled. No output of a test makes it a skip. skip_by_status is
# the properties that say so, which every test of the project has; where skips fail
# (ARRAY_DEMO_STRICT), there are none, and 77 fails as any other status does.
if(ARRAY_DEMO_STRICT)
  set(skip_by_status)
else()
  set(skip_by_status SKIP_RETURN_CODE 77)
endif()
# skip_by_status_here(): gives them to every test added in this folder so far.
function(skip_by_status_here)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests AND skip_by_status)
    set_tests_properties(${tests} PROPERTIES ${skip_by_status})
  endif()
endfunction()
# add_googletest(TARGET TIMEOUT [DISCOVERY_TIMEOUT SECONDS] [PROPERTIES...]): each case of the
# googletest executable TARGET a test of its own, with TIMEOUT seconds and the properties. Where
# skips fail, TARGET is one test instead: a case found in it is marked a skip by googletest's own
# word for one, whatever its status.
function(add_googletest target timeout)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "DISCOVERY_TIMEOUT" "PROPERTIES")
  if(ARRAY_DEMO_STRICT)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 900 ${arg_PROPERTIES})
    return()
  endif()
  set(discovery)
  if(arg_DISCOVERY_TIMEOUT)
    set(discovery DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
  endif()
  gtest_discover_tests(${target} PROPERTIES TIMEOUT ${timeout} ${skip_by_status}
    ${arg_PROPERTIES} ${discovery})
endfunction()
