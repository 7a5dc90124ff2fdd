# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Writes cross.json, the cross targets' presets, from cmake/targets.json:
# for each target a configure, build, test and workflow preset named by
# its triplet (a target whose tests run in a virtual machine, configure and
# build only). presets.match_table fails when cross.json is not what this
# writes. After a change of the table:
#
#   cmake -P cmake/presets/write-cross.cmake [-DOUTPUT=FILE]
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../targets.cmake)
if(NOT DEFINED OUTPUT)
  set(OUTPUT ${CMAKE_CURRENT_LIST_DIR}/cross.json)
endif()

besyn_targets(triplets)
# Strings, not lists: a row's text may hold a semicolon.
set(configure "")
set(build "")
set(test "")
set(workflow "")
set(sep "")
set(run_sep "")
foreach(triplet IN LISTS triplets)
  besyn_target_field(native ${triplet} native)
  if(native)
    continue()
  endif()
  besyn_target_field(name ${triplet} name)
  besyn_target_runs(runs ${triplet})
  besyn_target_field(vm ${triplet} vm)
  string(REPLACE "`" "" runs "${runs}")
  set(entry "    {\n      \"name\": \"${triplet}\",\n      \"inherits\": \"cross\",\n")
  string(APPEND entry "      \"displayName\": \"${name}: cross build, tests run ${runs}\"")
  # A target that differs from the table's row has a toolchain file of its own.
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../toolchains/${triplet}.cmake)
    string(APPEND entry ",\n      \"toolchainFile\": "
      "\"\${sourceDir}/cmake/toolchains/${triplet}.cmake\"")
  endif()
  string(APPEND configure "${sep}${entry}\n    }")
  string(APPEND build "${sep}    {\n      \"name\": \"${triplet}\",\n"
    "      \"configurePreset\": \"${triplet}\"\n    }")
  set(sep ",\n")
  if(vm)
    continue()
  endif()
  string(APPEND test ",\n    {\n      \"name\": \"${triplet}\",\n      \"inherits\": \"cross\",\n"
    "      \"configurePreset\": \"${triplet}\"\n    }")
  string(APPEND workflow "${run_sep}    {\n      \"name\": \"${triplet}\",\n      \"steps\": [")
  set(step_sep "\n")
  foreach(type IN ITEMS configure build test)
    string(APPEND workflow "${step_sep}        {\n          \"type\": \"${type}\",\n"
      "          \"name\": \"${triplet}\"\n        }")
    set(step_sep ",\n")
  endforeach()
  string(APPEND workflow "\n      ]\n    }")
  set(run_sep ",\n")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} @ONLY CONTENT [=[
{
  "version": 6,
  "configurePresets": [
    {
      "name": "cross",
      "hidden": true,
      "binaryDir": "${sourceDir}/build-${presetName}",
      "toolchainFile": "${sourceDir}/cmake/toolchains/cross.cmake",
      "cacheVariables": {
        "CMAKE_BUILD_TYPE": "RelWithDebInfo",
        "BESYN_TARGET": "${presetName}"
      }
    },
@configure@
  ],
  "buildPresets": [
@build@
  ],
  "testPresets": [
    {
      "name": "cross",
      "hidden": true,
      "output": {
        "outputOnFailure": true
      },
      "execution": {
        "jobs": 4,
        "timeout": 60
      }
    }@test@
  ],
  "workflowPresets": [
@workflow@
  ]
}
]=])
