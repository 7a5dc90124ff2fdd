# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the files to package are
# staged, for the binary and the source packages: splits the staged files
# between the Debian packages by the source package's *.install files, and
# gives each its copyright file, its compressed changelog and its lintian
# overrides, which Debian wants in every package under the package's own
# name and which a plain install has no use for; then gives every staged
# file and directory the mode it is to have in the package.
if(CPACK_GENERATOR STREQUAL "DEB")
  include("${CMAKE_CURRENT_LIST_DIR}/cpack-deb-split.cmake")
  include("${CMAKE_CURRENT_LIST_DIR}/cpack-deb-staging.cmake")
endif()

# Directories the install, CPack or the script above made, and files
# copied from the source tree or written by gzip, have the modes of the
# builder's umask (CMake's default directory permissions are masked by it
# too). A package has modes of its own: directories 0755, files 0644, or
# 0755 where the owner may execute them.
execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_DIRECTORY}"
  COMMAND_ERROR_IS_FATAL ANY)
