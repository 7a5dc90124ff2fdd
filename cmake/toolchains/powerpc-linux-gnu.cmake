# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit big-endian POWER Linux (SVR4 ABI, hard float), with Debian's cross
# toolchain g++-powerpc-linux-gnu and gfortran-powerpc-linux-gnu.
set(BESYN_TARGET powerpc-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# glibc's yn needs qemu-ppc 10 (7.2 does not decode mffscrni): build-qemu/bin
# (where .ci/run puts Debian 13's static one) comes before PATH, and
# -DBESYN_QEMU_PPC= names another.
find_program(BESYN_QEMU_PPC qemu-ppc
  HINTS ${CMAKE_CURRENT_LIST_DIR}/../../build-qemu/bin NO_CACHE REQUIRED)
execute_process(COMMAND ${BESYN_QEMU_PPC} --version
  OUTPUT_VARIABLE besyn_qemu_version COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "version ([0-9.]+)" besyn_qemu_version "${besyn_qemu_version}")
if(CMAKE_MATCH_1 VERSION_LESS 10.0)
  message(FATAL_ERROR "besyn: ${BESYN_QEMU_PPC} is qemu ${CMAKE_MATCH_1}; the tests "
    "need qemu-ppc 10.0 or later (7.2 cannot run glibc's yn); see docs/targets.md")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${BESYN_QEMU_PPC} -L ${BESYN_CROSS_SYSROOT})
