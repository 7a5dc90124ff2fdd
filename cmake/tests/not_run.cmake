# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_not_run(NAME REASON... [PACKAGE DEBIAN-PACKAGE...]) registers the
# test NAME where it cannot run because a tool it needs is missing, so that
# ctest reports it as not run ("Skipped", and under "The following tests did
# not run") with REASON (what is missing and which Debian package brings it)
# in its output (ctest -V, Testing/Temporary/LastTest.log) and at configure
# time, rather than leaving it out of the count. The strings of REASON are
# joined, so none may hold a semicolon. With BESYN_REQUIRE_ALL_TESTS set to
# anything but empty or 0 in ctest's environment, as CI sets it where every
# tool is installed, the stand-in fails instead (tests/not_run/stand_in.sh), unless
# PACKAGE names a package that the release the test runs on does not have
# at all: a tool that only newer releases package (flang-21, lfortran,
# fortran-fpm on Debian 12) cannot be installed there, so it is not
# required. Whether the release has it is asked of apt when the test runs;
# a PACKAGE must be listed in tests/not_run/not_run_packages.txt (the
# release rows of cmake/targets.json say which they lack). UNAVAILABLE
# TOOL in place of PACKAGE: the tool was found, at that path, and cannot do
# what the test needs, and no package of the release can (its qemu-user,
# linked statically, loads no plugins): not required either. A tool that
# was not found is never that: a TOOL that is no program is an error here,
# and the stand-in fails if it is gone when the test runs.
#
# A test that does not apply to a build (a cross build's packages, a
# sanitizer build) is not registered at all. A test script that finds at
# run time that it cannot check anything exits 77 the same way, and only a
# test registered with besyn_test(... MAY_SKIP) is reported as not run for
# it: any other fails on 77 as on any status but 0.
include_guard(GLOBAL)
set(besyn_not_run_script ${CMAKE_CURRENT_LIST_DIR}/../../tests/not_run/stand_in.sh)
function(besyn_not_run name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "UNAVAILABLE" "PACKAGE")
  string(CONCAT reason ${arg_UNPARSED_ARGUMENTS})
  if(DEFINED arg_UNAVAILABLE)
    if(NOT IS_ABSOLUTE "${arg_UNAVAILABLE}" OR IS_DIRECTORY "${arg_UNAVAILABLE}"
        OR NOT EXISTS "${arg_UNAVAILABLE}")
      message(FATAL_ERROR "besyn_not_run(${name}): UNAVAILABLE names the tool found, "
        "not '${arg_UNAVAILABLE}': a tool not found is missing, not unavailable")
    endif()
    set(arg_PACKAGE --unavailable ${arg_UNAVAILABLE})
  endif()
  message(STATUS "besyn: ${name} is not run: ${reason}")
  # From the function's own file: the guard leaves a later includer's
  # directory without besyn_not_run_script.
  add_test(NAME ${name} COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../tests/not_run/stand_in.sh
    ${name} "${reason}" ${arg_PACKAGE})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
