# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The flang preset's Fortran compiler (its toolchain file): the newest flang
# on the PATH by the names Debian installs, flang-N (LLVM 20 on) or
# flang-new-N (LLVM 19 and before, and beside flang-N after), flang-N
# before flang-new-N of the same N; else an unversioned flang-new or
# flang. FC or -DCMAKE_Fortran_COMPILER choose another. Nothing else is
# set: the build is native, with the default compilers for C and C++.
if(NOT CMAKE_Fortran_COMPILER AND NOT DEFINED ENV{FC})
  string(REPLACE ":" ";" besyn_path "$ENV{PATH}")
  set(besyn_flang_version 0)
  set(besyn_flang)
  foreach(dir IN LISTS besyn_path)
    file(GLOB besyn_found LIST_DIRECTORIES false "${dir}/flang-[0-9]*" "${dir}/flang-new-[0-9]*")
    foreach(path IN LISTS besyn_found)
      get_filename_component(name "${path}" NAME)
      if(name MATCHES "^flang(-new)?-([0-9]+)$" AND CMAKE_MATCH_2 GREATER besyn_flang_version)
        set(besyn_flang_version ${CMAKE_MATCH_2})
        set(besyn_flang "${path}")
      endif()
    endforeach()
  endforeach()
  if(NOT besyn_flang)
    find_program(besyn_flang NAMES flang-new flang NO_CACHE)
  endif()
  if(NOT besyn_flang)
    message(FATAL_ERROR "besyn: the flang preset found no flang-N, flang-new-N, "
      "flang-new or flang on the PATH (Debian's flang-19 or flang-21)")
  endif()
  set(CMAKE_Fortran_COMPILER "${besyn_flang}")
endif()
# try_compile projects read this file again: hand them the compiler found
# (or given), so that they need not find it on the PATH.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_Fortran_COMPILER)
