# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Installs the build into an empty prefix, for the consumer tests.
#
# cmake -DBUILD=... -DPREFIX=... [-DCONFIG=...] -P install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
set(config)
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" ${config}
  COMMAND_ERROR_IS_FATAL ANY)
