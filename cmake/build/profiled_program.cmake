# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_profiled_program(TARGET) builds the Fortran program TARGET, which
# links the archive, for gprof. -pg on the link brings in the profiler's
# start-up and its gmon.out writer; on the program's own code it also counts
# the program's functions. besyn_ is counted either way: the library itself
# is compiled with -pg.
#
# A Fortran compiler without -pg (flang-new) compiles the program without it,
# and the C++ compiler's driver, which has -pg, links it; CMake then adds the
# Fortran compiler's run-time libraries to that link.
include_guard(GLOBAL)
include(CheckFortranCompilerFlag)
check_fortran_compiler_flag(-pg BESYN_Fortran_HAS_PG)
if(NOT BESYN_Fortran_HAS_PG)
  message(STATUS "besyn: ${CMAKE_Fortran_COMPILER} has no -pg: profiled programs "
    "are compiled without it and linked with -pg by ${CMAKE_CXX_COMPILER}")
endif()

function(besyn_profiled_program target)
  if(BESYN_Fortran_HAS_PG)
    target_compile_options(${target} PRIVATE -pg)
  else()
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  endif()
  target_link_options(${target} PRIVATE -pg)
endfunction()
