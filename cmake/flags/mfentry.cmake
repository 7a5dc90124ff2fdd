# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# gcc 16's default on x86-64, with an older gcc: -pg calls __fentry__ as
# the very first instruction, before any frame, instead of mcount after it.
foreach(lang IN ITEMS C CXX Fortran)
  set(CMAKE_${lang}_FLAGS_INIT "-mfentry")
endforeach()
# What these flags change, checked by flags.expected: the library's hook.
set(BESYN_FLAGS_EXPECT "calls __fentry__" "calls no mcount")
