# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_not_run(NAME REASON) registers the test NAME where it cannot run, so
# that ctest reports it as not run (skipped) with REASON in its output,
# rather than leaving it out of the count. A test script that finds at run
# time that it cannot check anything exits 77 the same way.
include_guard(GLOBAL)
function(besyn_not_run name reason)
  message(STATUS "besyn: ${name} is not run: ${reason}")
  add_test(NAME ${name} COMMAND sh -c "echo \"not run: $1\"; exit 77" sh "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
