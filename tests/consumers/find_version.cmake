# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The package's version file accepts a request for the installed major
# version at or below the installed version, and nothing else: a program
# written for 1.x builds against 1.0, one that asks for 0.9 or 2 is told
# this package is not it. The same file, said of another minor and patch
# version of the same major (a copy of the installed tree whose version
# file says 1.2.3 instead of VERSION), accepts every 1.x request up to it:
# README's find_package(besyn 1) too.
#
# cmake -DPREFIX=... -DPACKAGE_SUBDIR=... -DVERSION=... -DWORK=... -P find_version.cmake
cmake_minimum_required(VERSION 3.25)
set(other 1.2.3)
# REQUEST:OUTCOME, for the installed package and for the copy.
set(cases_installed 1:found 1.0:found ${VERSION}:found 1.0...<2:found
  0.9:rejected 1.1:rejected 2:rejected 2.0:rejected)
set(cases_other 1:found 1.0:found 1.2:found ${other}:found 1.0...<2:found
  1.2.4:rejected 1.3:rejected 2:rejected 0.9:rejected)

file(REMOVE_RECURSE "${WORK}")
file(COPY "${PREFIX}/" DESTINATION "${WORK}/prefix-${other}")
set(file "${WORK}/prefix-${other}/${PACKAGE_SUBDIR}/besyn-config-version.cmake")
file(READ "${file}" text)
string(REPLACE "\"${VERSION}\"" "\"${other}\"" text "${text}")
if(NOT text MATCHES "set\\(PACKAGE_VERSION \"${other}\"\\)")
  message(FATAL_ERROR "FAIL: ${file} does not set PACKAGE_VERSION to \"${VERSION}\"")
endif()
file(WRITE "${file}" "${text}")

set(status 0)
foreach(package IN ITEMS installed other)
  if(package STREQUAL "installed")
    set(package_dir "${PREFIX}/${PACKAGE_SUBDIR}")
    set(version ${VERSION})
  else()
    set(package_dir "${WORK}/prefix-${other}/${PACKAGE_SUBDIR}")
    set(version ${other})
  endif()
  foreach(case IN LISTS cases_${package})
    string(REPLACE ":" ";" case "${case}")
    list(GET case 0 request)
    list(GET case 1 expected)
    string(MAKE_C_IDENTIFIER "${package}_${request}" binary)
    set(binary "${WORK}/${binary}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/find-version"
        -B "${binary}" -DREQUEST=${request} "-DPACKAGE_DIR=${package_dir}"
        "-DRESULT=${binary}/result"
      RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(result "(no result)")
    if(configured EQUAL 0 AND EXISTS "${binary}/result")
      file(READ "${binary}/result" result)
    endif()
    # Rejected for its version: the package was considered, as its version.
    if(result STREQUAL "found ${version}" AND expected STREQUAL "found"
       OR result STREQUAL "rejected ${version}" AND expected STREQUAL "rejected")
      message("besyn ${version}: find_package(besyn ${request}): ${result}")
    else()
      message("FAIL: besyn ${version}: find_package(besyn ${request}): ${result}, "
        "expected ${expected} (package ${package_dir})\n${out}")
      set(status 1)
    endif()
  endforeach()
endforeach()
if(status)
  message(FATAL_ERROR "FAIL: the version file accepts or refuses the wrong requests")
endif()
