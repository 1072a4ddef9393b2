# A test skips only by exit status 77, having said what it lacked: tests/launchers/needs for a
# script, and for a googletest executable its main (tests/support/test_main.cpp), which ends so
# where a case was skipped or disabled. No output of a test makes it a skip. skip_by_status is
# the properties that say so, which every test of the project has.
set(skip_by_status SKIP_RETURN_CODE 77)
# skip_by_status_here(): gives them to every test added in this folder so far.
function(skip_by_status_here)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES ${skip_by_status})
  endif()
endfunction()
