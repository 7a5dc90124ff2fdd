# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# clang 19 with ThinLTO, every program and library linked by lld 19
# (gfortran's links too).
include(${CMAKE_CURRENT_LIST_DIR}/clang-19.cmake)
set(CMAKE_C_FLAGS_INIT "-flto=thin")
set(CMAKE_CXX_FLAGS_INIT "-flto=thin")
# Archives of LLVM 19 bitcode are indexed by LLVM 19's own ar and ranlib
# (an older llvm-ar on PATH cannot read it; GNU ar has no index of it).
foreach(tool IN ITEMS ar ranlib)
  string(TOUPPER "${tool}" var)
  find_program(CMAKE_${var} llvm-${tool}-19)
  if(NOT CMAKE_${var})
    message(FATAL_ERROR "besyn: no llvm-${tool}-19 on PATH: Debian's llvm-19 brings it")
  endif()
endforeach()
# lld-19 puts ld.lld in LLVM 19's own directory, where clang looks first
# and gcc's drivers look only when -B names it.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-prog-name=ld.lld
  OUTPUT_VARIABLE lld OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${lld}")
  message(FATAL_ERROR "besyn: ${CMAKE_CXX_COMPILER} finds no ld.lld: Debian's lld-19 brings it")
endif()
get_filename_component(lld_dir "${lld}" DIRECTORY)
foreach(kind IN ITEMS EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld -B${lld_dir}/")
endforeach()
