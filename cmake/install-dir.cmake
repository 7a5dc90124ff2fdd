# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_install_dir(VAR DEFAULT DOC): the cached install directory VAR,
# DEFAULT unless the user gave another. The default follows what it is
# made of (the prefix, CMAKE_INSTALL_LIBDIR, the compiler) when a build
# directory is configured again, as GNUInstallDirs' CMAKE_INSTALL_LIBDIR
# follows the prefix: the default of the last configure is kept beside it,
# and a value that is no longer it is the user's, kept as given.
include_guard(GLOBAL)
function(besyn_install_dir var default doc)
  if(DEFINED CACHE{${var}} AND NOT "$CACHE{${var}}" STREQUAL "$CACHE{besyn_default_${var}}")
    set(${var} "${default}" CACHE STRING "${doc}")
  else()
    set(${var} "${default}" CACHE STRING "${doc}" FORCE)
  endif()
  set(besyn_default_${var} "${default}" CACHE INTERNAL "The default of ${var} last configured")
endfunction()
