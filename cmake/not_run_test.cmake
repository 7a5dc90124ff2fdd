# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_not_run_test(NAME REASON...): a test that cannot run here because a
# tool it needs is missing is still registered, as a stand-in that ctest
# reports as not run ("Skipped", and in "The following tests did not run"),
# with REASON (what is missing and which Debian package brings it) in its
# output (ctest -V, Testing/Temporary/LastTest.log) and at configure time;
# the strings of REASON are joined (so none may hold a semicolon). With BESYN_REQUIRE_ALL_TESTS set to
# anything but empty or 0 in ctest's environment (CI sets it, where every
# tool is installed), the stand-in fails instead.
#
# Only for missing tools: a test that does not apply to a build (a cross
# build's packages, a sanitizer build) is not registered at all.
include_guard(GLOBAL)

set(besyn_not_run_script ${CMAKE_CURRENT_LIST_DIR}/../tests/not_run.sh)

function(besyn_not_run_test name)
  string(CONCAT reason ${ARGN})
  message(STATUS "besyn: ${name} does not run: ${reason}")
  add_test(NAME ${name} COMMAND sh ${besyn_not_run_script} ${name} "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
