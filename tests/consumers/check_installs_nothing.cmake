# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Installs a parent project's build into an empty prefix and checks that
# nothing arrives anywhere: the install is staged under DESTDIR (PREFIX
# itself), which catches absolute destinations too and keeps them out of
# the system's directories.
#
# cmake -DBUILD=... -DPREFIX=... -P check_installs_nothing.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
set(ENV{DESTDIR} "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed LIST_DIRECTORIES false "${PREFIX}/*")
if(installed)
  message(FATAL_ERROR "FAIL: installed: ${installed}")
endif()
message("nothing installed")
