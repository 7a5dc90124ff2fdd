# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Included by the consumer projects. besyn_consumer(PROGRAM TARGET LINKER)
# links PROGRAM with besyn::TARGET and registers two tests: run.PROGRAM runs
# it (it checks its values against yn itself), linked.PROGRAM has
# check_program.cmake read back which compiler driver linked it (LINKER)
# and what it needs. besyn::besyn is the static library here, since
# BUILD_SHARED_LIBS is off.
set(besyn_consumer_checks ${CMAKE_CURRENT_LIST_DIR})

function(besyn_consumer program target linker)
  target_link_libraries(${program} PRIVATE besyn::${target})
  # The program records the driver that linked it as an absolute symbol.
  # -Wl, rather than LINKER:, which CMake 3.25 passes to flang unwrapped.
  target_link_options(${program} PRIVATE
    "-Wl,--defsym=besyn_linked_by_$<LINK_LANGUAGE>=0")
  add_test(NAME run.${program} COMMAND ${program})
  if(target STREQUAL "shared")
    set(shared ON)
  else()
    set(shared OFF)
  endif()
  add_test(NAME linked.${program}
    COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF}
      -DPROGRAM=$<TARGET_FILE:${program}> -DLINKER=${linker} -DSHARED=${shared}
      -P ${besyn_consumer_checks}/check_program.cmake)
endfunction()
