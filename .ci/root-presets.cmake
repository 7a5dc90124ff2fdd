# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The workflow presets whose toolchain this machine's release does not
# have: the configure presets in cmake/presets/ whose vendor data names a
# Debian release to build them in ("besyn/ci": {"root": "trixie"}). Prints
# "PRESET RELEASE" a line, or with -DROOT=RELEASE the presets of that
# release only. .ci/run leaves them out of its loop, and .ci/cross-root
# runs them in a root of their release.
#
# cmake [-DROOT=RELEASE] -P .ci/root-presets.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB files "${CMAKE_CURRENT_LIST_DIR}/../cmake/presets/*.json")
foreach(file IN LISTS files)
  file(READ "${file}" json)
  string(JSON count ERROR_VARIABLE none LENGTH "${json}" configurePresets)
  if(none OR count EQUAL 0)
    continue()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON root ERROR_VARIABLE none GET "${json}" configurePresets ${i} vendor besyn/ci root)
    if(none)
      continue()
    endif()
    string(JSON name GET "${json}" configurePresets ${i} name)
    if(NOT DEFINED ROOT)
      execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${root}")
    elseif(root STREQUAL ROOT)
      execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name}")
    endif()
  endforeach()
endforeach()
