# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The workflow presets whose toolchain this machine's release does not
# have: the targets of cmake/targets.json whose row names a Debian release
# to build them in ("release"), a release whose row has the job cross-root.
# Prints "PRESET RELEASE" a line (.ci/run leaves them out of its loop), or
# with -DROOT=RELEASE the presets that .ci/cross-root runs in a root of
# that release: those, and the ones its row adds ("cross_targets", which
# this machine builds too).
#
# cmake [-DROOT=RELEASE] -P .ci/root-presets.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/targets.cmake)
besyn_targets(triplets)
foreach(triplet IN LISTS triplets)
  besyn_target_field(release ${triplet} release)
  if(NOT release)
    continue()
  endif()
  besyn_release_field(jobs ${release} jobs)
  if(NOT "cross-root" IN_LIST jobs)
    message(FATAL_ERROR "besyn: ${triplet} is built in a root of ${release}, "
      "whose row in cmake/targets.json has no job cross-root")
  endif()
  if(NOT DEFINED ROOT)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${triplet} ${release}")
  elseif(release STREQUAL ROOT)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${triplet}")
  endif()
endforeach()
if(DEFINED ROOT)
  besyn_release_field(extra ${ROOT} cross_targets)
  besyn_release_field(jobs ${ROOT} jobs)
  if(extra AND NOT "cross-root" IN_LIST jobs)
    message(FATAL_ERROR "besyn: ${ROOT} names cross_targets, but its row in "
      "cmake/targets.json has no job cross-root")
  endif()
  foreach(triplet IN LISTS extra)
    # An unknown triplet is an error here.
    besyn_target_field(release ${triplet} release)
    if(NOT release STREQUAL ROOT)
      execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${triplet}")
    endif()
  endforeach()
endif()
