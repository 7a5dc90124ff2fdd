# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# docs/packaging.md's table of what is not run on which architectures
# (the table after "<!-- not run by architecture: cmake/targets.json -->")
# against the release rows' "arch" parts: a row for each item they name (a
# group of not_run_groups, or a test), in the backticks of its first cell,
# and a column for each release that names its architectures ("unstable",
# "testing", "Debian N"), whose cell lists the architectures whose part
# names the item, in the rows' order.
#
# cmake -P tests/docs/not_run_by_architecture.cmake
cmake_minimum_required(VERSION 3.25)
set(top ${CMAKE_CURRENT_LIST_DIR}/../..)
include(${top}/cmake/targets.cmake)

besyn_rows(rows releases codename)
set(releases)
foreach(release IN LISTS rows)
  besyn_release_field(arches ${release} architectures)
  if(arches)
    list(APPEND releases ${release})
  endif()
endforeach()
set(header "not run")
set(items)
foreach(release IN LISTS releases)
  besyn_release_field(number ${release} number)
  if(number MATCHES "^(unstable|testing)$")
    string(APPEND header " | ${number}")
  else()
    string(APPEND header " | Debian ${number}")
  endif()
  besyn_row(row releases codename ${release})
  besyn_release_field(arches ${release} architectures)
  foreach(arch IN LISTS arches)
    besyn_json_value(names "${row}" arch ${arch} not_run)
    foreach(name IN LISTS names)
      string(MAKE_C_IDENTIFIER "${name}" id)
      list(APPEND ${id}_${release} ${arch})
      list(APPEND items ${name})
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES items)
set(expected "| ${header} |")
foreach(item IN LISTS items)
  string(MAKE_C_IDENTIFIER "${item}" id)
  set(line "| `${item}`")
  foreach(release IN LISTS releases)
    list(JOIN ${id}_${release} ", " arches)
    string(APPEND line " | ${arches}")
  endforeach()
  string(REGEX REPLACE " +\\|" " |" line "${line} |")
  list(APPEND expected "${line}")
endforeach()

# The documented table: its header, then its rows past the separator.
file(STRINGS ${top}/docs/packaging.md lines)
set(documented)
set(state before)
foreach(line IN LISTS lines)
  if(state STREQUAL "before" AND line MATCHES "^<!-- not run by architecture: cmake/targets.json -->$")
    set(state marked)
  elseif(state STREQUAL "marked" AND line MATCHES "^\\|")
    if(NOT line MATCHES "^\\|---")
      string(REGEX REPLACE " +\\|" " |" line "${line}")
      list(APPEND documented "${line}")
    endif()
  elseif(state STREQUAL "marked" AND documented)
    break()
  endif()
endforeach()
if(NOT documented)
  message(FATAL_ERROR "docs/packaging.md has no table after "
    "<!-- not run by architecture: cmake/targets.json -->")
endif()
if(NOT documented STREQUAL expected)
  list(JOIN expected "\n" expected)
  list(JOIN documented "\n" documented)
  message(FATAL_ERROR "docs/packaging.md's table of what is not run by architecture is not "
    "cmake/targets.json's; the table gives:\n${expected}\nthe document has:\n${documented}")
endif()
list(LENGTH items count)
message(STATUS "docs/packaging.md: what is not run by architecture, ${count} rows, as cmake/targets.json says")
