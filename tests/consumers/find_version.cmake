# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The package's version file accepts a request for the installed major
# version at or below the installed version, and nothing else: a program
# written for 1.x builds against 1.0, one that asks for 0.9 or 2 is told
# this package is not it.
#
# cmake -DPACKAGE_DIR=... -DVERSION=... -DWORK=... -P find_version.cmake
cmake_minimum_required(VERSION 3.25)
# REQUEST:OUTCOME
set(cases 1:found 1.0:found ${VERSION}:found 0.9:rejected 1.1:rejected 2:rejected 2.0:rejected)
set(status 0)
foreach(case IN LISTS cases)
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 request)
  list(GET case 1 expected)
  set(binary "${WORK}/${request}")
  file(REMOVE_RECURSE "${binary}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/find-version"
      -B "${binary}" -DREQUEST=${request} "-DPACKAGE_DIR=${PACKAGE_DIR}"
      "-DRESULT=${binary}/result"
    RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(result "(no result)")
  if(configured EQUAL 0 AND EXISTS "${binary}/result")
    file(READ "${binary}/result" result)
  endif()
  # Rejected for its version: the package was considered, as VERSION.
  if(result STREQUAL "found ${VERSION}" AND expected STREQUAL "found"
     OR result STREQUAL "rejected ${VERSION}" AND expected STREQUAL "rejected")
    message("find_package(besyn ${request}): ${result}")
  else()
    message("FAIL: find_package(besyn ${request}): ${result}, expected ${expected} "
      "(package ${PACKAGE_DIR}, version ${VERSION})\n${out}")
    set(status 1)
  endif()
endforeach()
if(status)
  message(FATAL_ERROR "FAIL: the version file accepts or refuses the wrong requests")
endif()
