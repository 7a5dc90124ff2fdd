# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The workflow presets whose toolchain this machine's release does not
# have: the targets of cmake/targets.json whose row names a Debian release
# to build them in ("release"). Prints "PRESET RELEASE" a line, or with
# -DROOT=RELEASE the presets of that release only. .ci/run leaves them out
# of its loop, and .ci/cross-root runs them in a root of their release.
#
# cmake [-DROOT=RELEASE] -P .ci/root-presets.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/targets.cmake)
besyn_targets(triplets)
foreach(triplet IN LISTS triplets)
  besyn_target_field(release ${triplet} release)
  if(NOT release)
    continue()
  elseif(NOT DEFINED ROOT)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${triplet} ${release}")
  elseif(release STREQUAL ROOT)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${triplet}")
  endif()
endforeach()
