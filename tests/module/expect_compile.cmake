# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Compiles one Fortran source (syntax only) and checks the outcome: with
# EXPECT set to a regular expression, the compiler must fail with a message
# that matches it; with EXPECT empty, it must succeed.
#
# cmake -DFC=... -DFLAGS=a|b -DINCLUDES=dir|dir -DSOURCE=... -DEXPECT=regex -P expect_compile.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{LC_ALL} C)   # plain quotes in the compiler's messages
string(REPLACE "|" ";" flags "${FLAGS}")
set(command "${FC}" ${flags})
string(REPLACE "|" ";" includes "${INCLUDES}")
foreach(dir IN LISTS includes)
  list(APPEND command "-I${dir}")
endforeach()
list(APPEND command -fsyntax-only "${SOURCE}")

set(work "${CMAKE_CURRENT_BINARY_DIR}/expect_compile.tmp")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND ${command}
  WORKING_DIRECTORY "${work}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REPLACE ";" " " shown "${command}")
message("${shown}\n${out}")
if(EXPECT STREQUAL "")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "FAIL: the compiler rejected a caller it must accept")
  endif()
  message("accepted, as it must be")
else()
  if(status EQUAL 0)
    message(FATAL_ERROR "FAIL: the compiler accepted a caller it must reject")
  endif()
  if(NOT out MATCHES "${EXPECT}")
    message(FATAL_ERROR "FAIL: rejected, but not with: ${EXPECT}")
  endif()
  message("rejected, as it must be")
endif()
