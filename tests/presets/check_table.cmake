# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What cmake/targets.json drives, held to it:
# - CHECK=presets: cmake/presets/cross.json is what cmake/presets/write-cross.cmake
#   writes from the table (WORK: a directory for the written copy);
# - CHECK=docs: docs/targets.md's "Supported targets" table has the table's
#   rows, in its order: name, word size, byte order, hook, how programs run
#   and the test command; and its install commands name every package of
#   every row.
#
# cmake -DCHECK=presets|docs [-DWORK=DIR] -P tests/presets/check_table.cmake
cmake_minimum_required(VERSION 3.25)
set(top ${CMAKE_CURRENT_LIST_DIR}/../..)
include(${top}/cmake/targets.cmake)

if(CHECK STREQUAL "presets")
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK}/cross.json
      -P ${top}/cmake/presets/write-cross.cmake
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      ${WORK}/cross.json ${top}/cmake/presets/cross.json
    RESULT_VARIABLE differ)
  if(differ)
    execute_process(COMMAND diff -u ${top}/cmake/presets/cross.json ${WORK}/cross.json)
    message(FATAL_ERROR "cmake/presets/cross.json is not what cmake/targets.json gives "
      "(above, - committed, + from the table): cmake -P cmake/presets/write-cross.cmake writes it")
  endif()
  message(STATUS "cmake/presets/cross.json: as cmake/targets.json gives it")
  return()
elseif(NOT CHECK STREQUAL "docs")
  message(FATAL_ERROR "usage: cmake -DCHECK=presets|docs [-DWORK=DIR] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

# The rows as the table gives them.
besyn_targets(triplets)
set(expected)
foreach(triplet IN LISTS triplets)
  foreach(field IN ITEMS name bits endian hooks hook_note native test)
    besyn_target_field(${field} ${triplet} ${field})
  endforeach()
  besyn_target_runs(runs ${triplet})
  list(GET hooks 0 hook)
  set(hook "`${hook}`")
  string(APPEND hook "${hook_note}")
  if(native)
    set(test "`cmake --workflow --preset default --fresh`")
  elseif(NOT test)
    set(test "`cmake --workflow --preset ${triplet} --fresh`")
  endif()
  # One list item a row: the text may hold semicolons.
  string(REPLACE ";" "\\;" row
    "| ${name} | ${bits}-bit | ${endian}-endian | ${hook} | ${runs} | ${test} |")
  list(APPEND expected "${row}")
endforeach()

# The document's rows: the lines of the first table after the heading.
file(STRINGS ${top}/docs/targets.md lines)
set(found)
set(state heading)
foreach(line IN LISTS lines)
  if(state STREQUAL "heading" AND line STREQUAL "# Supported targets")
    set(state before)
  elseif(state STREQUAL "before" AND line MATCHES "^\\| target \\|")
    set(state header)
  elseif(state STREQUAL "header")
    set(state rows)
  elseif(state STREQUAL "rows")
    if(NOT line MATCHES "^\\|")
      break()
    endif()
    string(REPLACE ";" "\\;" line "${line}")
    list(APPEND found "${line}")
  endif()
endforeach()

# Every package the rows need, in an install command of the document.
set(installed)
set(continued OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^sudo apt-get install (.*)$")
    set(line "${CMAKE_MATCH_1}")
  elseif(NOT continued)
    continue()
  endif()
  set(continued OFF)
  if(line MATCHES "\\\\$")
    set(continued ON)
  endif()
  string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]+" words "${line}")
  list(APPEND installed ${words})
endforeach()
set(failures 0)
foreach(triplet IN LISTS triplets)
  besyn_target_packages(packages ${triplet})
  foreach(package IN LISTS packages)
    if(NOT package IN_LIST installed)
      message("docs/targets.md installs no ${package}, which ${triplet} needs")
      set(failures 1)
    endif()
  endforeach()
endforeach()

list(LENGTH expected want)
list(LENGTH found have)
if(NOT want EQUAL have)
  message("docs/targets.md's table has ${have} rows, cmake/targets.json ${want}")
  set(failures 1)
endif()
math(EXPR last "${want} - 1")
foreach(i RANGE ${last})
  list(GET expected ${i} row)
  set(line "(none)")
  if(i LESS have)
    list(GET found ${i} line)
  endif()
  if(NOT line STREQUAL row)
    math(EXPR failures "${failures} + 1")
    message("row ${i}: docs/targets.md has\n  ${line}\nthe table gives\n  ${row}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "docs/targets.md's supported targets are not cmake/targets.json's")
endif()
message(STATUS "docs/targets.md's table: the ${want} rows of cmake/targets.json")
