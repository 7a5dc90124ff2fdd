# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Compiles hand_declared.f with one row's flags and checks what the compiler
# says: with WARNS set to a regular expression, its output must match; with
# WARNS empty, it must say nothing at all. Then runs that row's program,
# which checks what the call reached (reaches.f90).
#
# cmake -DFC=... -DFLAGS=a|b -DSOURCE=... -DWARNS=regex -DPROGRAM=... -DCASES=...
#       -DGETS=library|intrinsic [-DEMULATOR=a|b] -P check.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{LC_ALL} C)   # plain quotes in the compiler's messages
string(REPLACE "|" ";" flags "${FLAGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(work "${CMAKE_CURRENT_BINARY_DIR}/check.tmp")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${FC}" ${flags} -fsyntax-only "${SOURCE}"
  WORKING_DIRECTORY "${work}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REPLACE ";" " " shown "${FC};${flags}")
message("${shown} -fsyntax-only hand_declared.f\n${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "FAIL: the compiler rejected the caller")
endif()
if(WARNS STREQUAL "")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "FAIL: the compiler said something, where it is silent")
  endif()
elseif(NOT out MATCHES "${WARNS}")
  message(FATAL_ERROR "FAIL: no warning matching: ${WARNS}")
endif()

execute_process(COMMAND ${emulator} "${PROGRAM}" "${CASES}" "${GETS}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "FAIL: the call did not reach the ${GETS}")
endif()
