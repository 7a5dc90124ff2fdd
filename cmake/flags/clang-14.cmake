# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Debian's clang 14 for C and C++; Fortran stays gfortran.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
# GNU objdump for the shape check: llvm-objdump 14 leaves the PLT entries of
# a library that GNU ld links with -z now unnamed (it looks for a .got.plt,
# which such a link has none of), so the check could not tell mcount from yn.
find_program(CMAKE_OBJDUMP NAMES objdump)
