# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Debian's packaging flags with every hardening feature and LTO, as
# dpkg-buildflags gives them on this machine (use with CMAKE_BUILD_TYPE=None).
# As debhelper does for CMake, CPPFLAGS are added to the C and C++ flags.
foreach(var IN ITEMS CPPFLAGS CFLAGS CXXFLAGS FFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all optimize=+lto"
            dpkg-buildflags --get ${var}
    OUTPUT_VARIABLE ${var} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CMAKE_C_FLAGS_INIT "${CFLAGS} ${CPPFLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${CXXFLAGS} ${CPPFLAGS}")
set(CMAKE_Fortran_FLAGS_INIT "${FFLAGS}")
foreach(kind IN ITEMS EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "${LDFLAGS}")
endforeach()
