# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Checks how a consumer's program was linked: by the driver of the language
# named (the program records it, as the absolute symbol
# besyn_linked_by_<LANG> that a link option defines from $<LINK_LANGUAGE>),
# needing libbesyn.so.1 exactly when it linked the shared library, and never
# the C++ run time: besyn needs none, so it must bring none to a consumer.
#
# cmake -DREADELF=... -DPROGRAM=... -DLINKER=Fortran|C -DSHARED=ON|OFF -P check_program.cmake
cmake_minimum_required(VERSION 3.18)

execute_process(COMMAND "${READELF}" -W -d -s "${PROGRAM}"
  OUTPUT_VARIABLE elf COMMAND_ERROR_IS_FATAL ANY)

string(REGEX MATCHALL "besyn_linked_by_[A-Za-z_]+" linked_by "${elf}")
list(REMOVE_DUPLICATES linked_by)
string(REPLACE "besyn_linked_by_" "" linked_by "${linked_by}")

string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" entries "${elf}")
set(needed)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" lib "${entry}")
  list(APPEND needed "${lib}")
endforeach()
message("${PROGRAM}: linked by the ${linked_by} driver; needs ${needed}")

if(NOT linked_by STREQUAL LINKER)
  message(FATAL_ERROR "FAIL: linked by the '${linked_by}' driver, not the ${LINKER} one")
endif()
if(needed MATCHES "libstdc\\+\\+|libc\\+\\+")
  message(FATAL_ERROR "FAIL: needs the C++ run time")
endif()
if(SHARED AND NOT "libbesyn.so.1" IN_LIST needed)
  message(FATAL_ERROR "FAIL: does not need libbesyn.so.1")
endif()
if(NOT SHARED AND needed MATCHES "libbesyn")
  message(FATAL_ERROR "FAIL: needs libbesyn, though linked with the archive")
endif()
