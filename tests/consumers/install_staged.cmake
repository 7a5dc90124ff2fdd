# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Installs the build into an empty prefix, for the consumer tests. The
# install is staged under DESTDIR, so that it writes nowhere outside the
# staging directory whatever the install directories say (an absolute
# BESYN_INSTALL_FMODDIR would otherwise write into the system's own
# directories), fails if anything landed outside the prefix there, and is
# then moved into place: every file of the installed tree locates the others
# relative to itself.
#
# With STRIP, installs with --strip, as the binary packages are made.
#
# cmake -DBUILD=... -DPREFIX=... [-DCONFIG=...] [-DSTRIP=ON] -P install_staged.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_ABSOLUTE "${PREFIX}")
  message(FATAL_ERROR "install_staged.cmake: PREFIX must be absolute, not '${PREFIX}'")
endif()
set(staging "${PREFIX}.staging")
file(REMOVE_RECURSE "${PREFIX}" "${staging}")
set(config)
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
if(STRIP)
  list(APPEND config --strip)
endif()
set(ENV{DESTDIR} "${staging}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" ${config}
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/*")
string(REGEX REPLACE "^/+" "" inside "${PREFIX}/")
set(outside)
foreach(file IN LISTS staged)
  string(FIND "${file}" "${inside}" at)
  if(NOT at EQUAL 0)
    list(APPEND outside "/${file}")
  endif()
endforeach()
if(outside)
  list(JOIN outside "\n  " outside)
  message(FATAL_ERROR "FAIL: the install writes outside its prefix ${PREFIX}:\n  ${outside}\n"
    "An absolute install directory (BESYN_INSTALL_FMODDIR, BESYN_INSTALL_CMAKEDIR, "
    "BESYN_INSTALL_PKGCONFIGDIR, CMAKE_INSTALL_<dir>) puts files there whatever the "
    "prefix: give it relative to the prefix to run these tests.")
endif()
if(NOT staged)
  message(FATAL_ERROR "FAIL: the install wrote nothing")
endif()
file(RENAME "${staging}${PREFIX}" "${PREFIX}")
file(REMOVE_RECURSE "${staging}")
list(LENGTH staged count)
message("installed ${count} files into ${PREFIX}")
