# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Motorola 68k Linux (68020 and later with an FPU, big-endian), with Debian's
# cross toolchain g++-m68k-linux-gnu and gfortran-m68k-linux-gnu (gcc 12,
# 14 and 16 alike: the library keeps its own frame, which glibc's mcount
# follows; see docs/targets.md).
set(BESYN_TARGET m68k-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# qemu 7.2's m68k shows fetestexcept no flag (Differential.FlagsAreCompared
# is skipped), qemu 10's does: build-qemu/bin (where .ci/run puts Debian
# 13's) comes before PATH, and -DBESYN_QEMU_M68K= names another.
find_program(BESYN_QEMU_M68K qemu-m68k
  HINTS ${CMAKE_CURRENT_LIST_DIR}/../../build-qemu/bin NO_CACHE REQUIRED)
execute_process(COMMAND ${BESYN_QEMU_M68K} --version
  OUTPUT_VARIABLE besyn_qemu_version COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "version ([0-9.]+)" besyn_qemu_version "${besyn_qemu_version}")
get_property(besyn_qemu_noted GLOBAL PROPERTY BESYN_QEMU_M68K_NOTED)
if(CMAKE_MATCH_1 VERSION_LESS 10.0 AND NOT besyn_qemu_noted)
  # Once, though each language's enabling reads this file again.
  set_property(GLOBAL PROPERTY BESYN_QEMU_M68K_NOTED ON)
  message(STATUS "besyn: ${BESYN_QEMU_M68K} is qemu ${CMAKE_MATCH_1}, whose m68k shows "
    "no FP flags: Differential.FlagsAreCompared will be skipped; qemu-m68k 10.0 or "
    "later compares them (see docs/targets.md)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${BESYN_QEMU_M68K} -L ${BESYN_CROSS_SYSROOT})
