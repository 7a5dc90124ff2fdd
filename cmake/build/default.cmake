# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_default(VAR TYPE DEFAULT DOC): the cache entry VAR, DEFAULT unless
# the user gave another value. The default follows what it is made of (the
# prefix, CMAKE_INSTALL_LIBDIR, the compiler found) when a build directory
# is configured again, as GNUInstallDirs' CMAKE_INSTALL_LIBDIR follows the
# prefix: the default of the last configure is kept beside it, and a value
# that is not that default is the user's, kept as given. A normal variable
# of that name (a parent project's) is the user's too. Sets
# besyn_user_<VAR> to whether the value is the user's.
include_guard(GLOBAL)
function(besyn_default var type default doc)
  if(DEFINED ${var} AND NOT DEFINED CACHE{${var}})
    set(besyn_user_${var} ON PARENT_SCOPE)
    return()
  endif()
  if(DEFINED CACHE{${var}} AND NOT "$CACHE{${var}}" STREQUAL "$CACHE{besyn_default_${var}}")
    set(${var} "${default}" CACHE ${type} "${doc}")
    set(besyn_user_${var} ON PARENT_SCOPE)
  else()
    set(${var} "${default}" CACHE ${type} "${doc}" FORCE)
    set(besyn_user_${var} OFF PARENT_SCOPE)
  endif()
  set(besyn_default_${var} "${default}" CACHE INTERNAL "The default of ${var} last configured")
endfunction()
