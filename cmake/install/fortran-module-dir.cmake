# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_default_fmoddir(OUT): the default install directory of the compiled
# module, relative to the prefix.
#
# Debian's layout (prefix /usr, the multiarch library directory) keeps the
# modules of gfortran in lib/<multiarch>/fortran/gfortran-mod-<N>, named for
# the module format N that every gfortran reading it shares (15 for
# gfortran 8 to 14, 16 for gfortran 15 and 16), as Debian's Fortran
# libraries and dh_fortran_mod do.
# N is read from a module this compiler writes: the file is gzip'd and
# starts "GFORTRAN module version 'N'". Elsewhere, and for other compilers,
# whose module formats are not numbered so, the directory names the
# compiler and its version: lib/fortran/<compiler id>-<version>.
function(besyn_default_fmoddir out)
  set(dir "${CMAKE_INSTALL_LIBDIR}/fortran/${CMAKE_Fortran_COMPILER_ID}-${CMAKE_Fortran_COMPILER_VERSION}")
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND CMAKE_LIBRARY_ARCHITECTURE
     AND CMAKE_INSTALL_LIBDIR STREQUAL "lib/${CMAKE_LIBRARY_ARCHITECTURE}"
     AND CMAKE_Fortran_COMPILER_ID STREQUAL "GNU")
    besyn_gfortran_module_format(format)
    if(format)
      set(dir "${CMAKE_INSTALL_LIBDIR}/fortran/gfortran-mod-${format}")
    else()
      message(STATUS "besyn: the module format of ${CMAKE_Fortran_COMPILER} "
        "could not be read; the compiled module goes to ${dir}")
    endif()
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# besyn_gfortran_module_format(OUT): the format version of the modules that
# gfortran writes, or empty if it cannot be read.
function(besyn_gfortran_module_format out)
  set(${out} "" PARENT_SCOPE)
  find_program(BESYN_GZIP gzip)
  if(NOT BESYN_GZIP)
    return()
  endif()
  set(work "${PROJECT_BINARY_DIR}/CMakeFiles/besyn-module-format")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  file(WRITE "${work}/probe.f90" "module besyn_probe\nend module besyn_probe\n")
  execute_process(COMMAND "${CMAKE_Fortran_COMPILER}" -c probe.f90
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(NOT failed)
    execute_process(COMMAND "${BESYN_GZIP}" -dc "${work}/besyn_probe.mod"
      OUTPUT_VARIABLE header RESULT_VARIABLE failed ERROR_QUIET)
  endif()
  file(REMOVE_RECURSE "${work}")
  if(NOT failed AND header MATCHES "^GFORTRAN module version '([0-9]+)'")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()
