# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# CPack's per-generator settings (CPACK_PROJECT_CONFIG_FILE), read when
# the packages are made, after the build, for the binary and the source
# packages alike.

# CPack dates every file, directory and archive member by SOURCE_DATE_EPOCH
# when it is set; otherwise by the time of packaging. Unset, it is set here
# for this run of cpack, to the release's date.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND CPACK_BESYN_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_BESYN_SOURCE_DATE_EPOCH}")
endif()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# Each package's description starts with a synopsis of its own, which
# CPack keeps only while the common one is left at its default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")

# A compiled gfortran module is readable only by compilers of its format
# version, which Debian's gfortran packages provide as gfortran-mod-<n>;
# the development package depends on the version of the module it ships,
# preferably through the compiler that wrote it.
if(EXISTS "${CPACK_BESYN_FORTRAN_MODULE}")
  execute_process(COMMAND "${CPACK_BESYN_GZIP}" -dc "${CPACK_BESYN_FORTRAN_MODULE}"
    OUTPUT_VARIABLE header ERROR_QUIET)
  if(header MATCHES "^GFORTRAN module version '([0-9]+)'")
    string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
      ", gfortran-${CPACK_BESYN_FORTRAN_MAJOR} | gfortran-mod-${CMAKE_MATCH_1}")
  endif()
endif()
