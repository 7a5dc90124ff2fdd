# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Builds the build configured for /usr that the packages are made from, when
# the build under test is configured for another prefix, and installs it
# into PREFIX, as tests/consumers/install_staged.cmake installs (staged, nothing
# outside PREFIX), for the packages' file lists to be compared with.
#
# cmake -DBUILD=... -DPREFIX=... [-DCONFIG=...] -P usr_build.cmake
cmake_minimum_required(VERSION 3.25)
set(config)
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" ${config}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" "-DBUILD=${BUILD}" "-DPREFIX=${PREFIX}"
    "-DCONFIG=${CONFIG}" -P "${CMAKE_CURRENT_LIST_DIR}/../consumers/install_staged.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
