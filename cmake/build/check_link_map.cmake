# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Fails when the map of a library's link names crtfastmath.o: its
# constructor sets flush-to-zero (or the target's like of it) in every
# process that loads the library. Fails too when the link wrote no map. The library is removed then, so that the
# next build links it again and fails again rather than finding it done.
#
# cmake -DMAP=... -DLIBRARY=... -P check_link_map.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MAP}")
  # A -Map in the build's own link flags, later on the line, wins over ours:
  # without the map nothing shows what the link took in.
  file(REMOVE "${LIBRARY}")
  message(FATAL_ERROR "besyn: the link of ${LIBRARY} wrote no map ${MAP}, so "
    "whether it took in crtfastmath.o cannot be checked. A -Wl,-Map=... of "
    "the build's own link flags (CMAKE_SHARED_LINKER_FLAGS, LDFLAGS) comes "
    "after besyn's: remove it from there.")
endif()
file(STRINGS "${MAP}" linked REGEX "crtfastmath\\.o")
if(linked)
  string(REGEX MATCH "[^ \t()]*crtfastmath[^ \t()]*" object "${linked}")
  file(REMOVE "${LIBRARY}")
  message(FATAL_ERROR "besyn: the link of ${LIBRARY} took in ${object}, "
    "which changes the floating-point mode of every program that loads the "
    "library. A fast-math option (-Ofast, -ffast-math, "
    "-funsafe-math-optimizations) came after besyn's own -O2 -fno-fast-math "
    "-fno-unsafe-math-optimizations on the line (through "
    "CMAKE_CXX_STANDARD_LIBRARIES, or a link rule of the build's own): "
    "remove it from there.")
endif()
