# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Every test of a directory that includes this gets a timeout, so that a
# hang (a wrong library that recurs for huge orders, say) fails in a minute
# under plain ctest too, not after ctest's default of days: at the end of
# the directory, each test without a TIMEOUT of its own gets
# BESYN_TEST_TIMEOUT. That is some ten times the slowest run of a program
# measured (a bit-pattern sweep under qemu, on two cores). A test that
# configures and builds a project of its own, under twenty-five seconds on
# two cores, sets BESYN_BUILD_TEST_TIMEOUT itself. A TIMEOUT of 0 (no
# timeout, for an opt-in run of hours) is kept. On a slower machine, raise
# both.
set(besyn_timeout 60)
set(besyn_build_timeout 300)
if(BESYN_TESTS_IN_VM)
  # x32's tests run in a virtual machine under qemu's TCG, its compilers
  # and binutils too (.ci/x32): there a program's test took up to 45 s,
  # and a build test up to 140 s, on two virtual CPUs of a loaded machine.
  set(besyn_timeout 180)
  set(besyn_build_timeout 1200)
endif()
set(BESYN_TEST_TIMEOUT ${besyn_timeout} CACHE STRING "Seconds a test may take (a program's run)")
set(BESYN_BUILD_TEST_TIMEOUT ${besyn_build_timeout} CACHE STRING
  "Seconds a test that configures and builds a project may take")

if(NOT COMMAND besyn_default_timeouts)
  function(besyn_default_timeouts)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
      get_test_property(${test} TIMEOUT timeout)
      if(timeout STREQUAL "NOTFOUND")
        set_tests_properties(${test} PROPERTIES TIMEOUT ${BESYN_TEST_TIMEOUT})
      endif()
    endforeach()
  endfunction()
endif()
# Once for each directory that includes this.
get_property(besyn_timeouts_deferred DIRECTORY PROPERTY BESYN_TIMEOUTS_DEFERRED)
if(NOT besyn_timeouts_deferred)
  set_property(DIRECTORY PROPERTY BESYN_TIMEOUTS_DEFERRED ON)
  cmake_language(DEFER CALL besyn_default_timeouts)
endif()
