# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Binary packages of the install rules: cpack -G TGZ (one archive of the
# whole install) and cpack -G DEB (libbesyn1, the run time, and
# libbesyn-dev, the rest, split as packaging/debian's lists say). Included from
# cmake/install/install.cmake, which then includes CPack.
set(BESYN_PACKAGE_CONTACT "The besyn developers <besyn@example.org>"
  CACHE STRING "Maintainer of the binary packages: Name <address>")
if(NOT BESYN_PACKAGE_CONTACT MATCHES "^[^<>]+ <[^<> @]+@[^<> @]+\\.[^<> @]+>$")
  message(FATAL_ERROR "besyn: BESYN_PACKAGE_CONTACT must read "
    "'Name <user@example.org>', not '${BESYN_PACKAGE_CONTACT}'")
endif()
# packaging/debian's *.install files say which package holds which file,
# in Debian's layout: /usr, lib/<multiarch> and, for the compiled module,
# gfortran's module format directory (cpack-deb-split.cmake). In any other
# the install rules' components split the packages.
set(besyn_deb_layout OFF)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND CMAKE_INSTALL_LIBDIR MATCHES "^lib/([^/]+)$")
  set(besyn_multiarch ${CMAKE_MATCH_1})
  if(NOT BESYN_FORTRAN
     OR BESYN_INSTALL_FMODDIR MATCHES "^lib/${besyn_multiarch}/fortran/gfortran-mod-[0-9]+$")
    set(besyn_deb_layout ON)
  endif()
endif()
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "besyn: the Debian packages follow the install layout, split by "
    "the install rules' components; configure with -DCMAKE_INSTALL_PREFIX=/usr for "
    "Debian's (lib/<multiarch>), split by packaging/debian's *.install files")
elseif(NOT besyn_deb_layout)
  message(STATUS "besyn: the install is not in Debian's layout (lib/<multiarch>, "
    "gfortran-mod-<N>): the Debian packages are split by the install rules' "
    "components, not by packaging/debian's *.install files")
endif()

set(CPACK_PACKAGE_NAME besyn)
set(CPACK_PACKAGE_VENDOR "The besyn developers")
set(CPACK_PACKAGE_CONTACT "${BESYN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR TGZ DEB)
# Every package holds the same bytes whoever makes it, wherever and
# whenever: dated by SOURCE_DATE_EPOCH, by default the release's date
# (cpack-project-config.cmake); with the modes a package has, not the
# builder's umask (cpack-pre-build.cmake); and with their members in
# an order and with modes that do not depend on the filesystem or the umask
# either (cpack-post-build.cmake).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-post-build.cmake)
# What Debian's dh_strip does: the shared library loses its symbol table,
# the archive only its debug information (see src/CMakeLists.txt).
set(CPACK_STRIP_FILES ON)

# One .deb per component; the archive holds them all.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(besyn_deb_runtime libbesyn${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${besyn_deb_runtime})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libbesyn-dev)
# Each package's section, dependencies and description are the source
# package's (packaging/debian/control; cpack-deb-files.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/cpack-deb-files.cmake)
foreach(component IN ITEMS RUNTIME DEVELOPMENT)
  besyn_debian_control(${CPACK_DEBIAN_${component}_PACKAGE_NAME})
  set(CPACK_DEBIAN_${component}_PACKAGE_SECTION "${besyn_deb_section}")
  set(CPACK_DEBIAN_${component}_PACKAGE_DEPENDS "${besyn_deb_depends}")
  set(CPACK_DEBIAN_${component}_DESCRIPTION "${besyn_deb_description}")
endforeach()

# A cross build's packages are for the target's architecture.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
    OUTPUT_VARIABLE besyn_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND dpkg-architecture -t ${besyn_triplet} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    message(STATUS "besyn: dpkg-architecture (dpkg-dev) not found; "
      "the .deb packages of this cross build would be labelled for the host")
  endif()
endif()

# The Debian files: the control files of the runtime package (an ldconfig
# trigger in place of maintainer scripts, the symbols and shlibs files), and
# each package's copyright, changelog and lintian overrides, which
# cpack-deb-staging.cmake puts into the packages. The symbols, copyright
# and overrides are the source package's (packaging/debian); the rest is
# made here, from CHANGELOG.md, into the build tree's CMakeFiles.
set(besyn_deb ${PROJECT_BINARY_DIR}/CMakeFiles/besyn-debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
besyn_debian_files(${besyn_deb})

set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
  ${besyn_deb}/triggers ${besyn_deb}/shlibs ${besyn_deb}/symbols)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project-config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-pre-build.cmake)
# Read by those scripts at packaging time.
set(CPACK_BESYN_DEBIAN_DIR ${besyn_deb})
besyn_release_epoch(CPACK_BESYN_SOURCE_DATE_EPOCH)
set(CPACK_BESYN_SHARED_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(CPACK_BESYN_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_BESYN_DEBIAN_LAYOUT ${besyn_deb_layout})
set(CPACK_BESYN_MULTIARCH "${besyn_multiarch}")
if(BESYN_FORTRAN)
  set(CPACK_BESYN_FORTRAN_MODULE ${BESYN_FORTRAN_MODULE_BUILD_DIR}/besyn_mod.mod)
  string(REGEX MATCH "^[0-9]+" CPACK_BESYN_FORTRAN_MAJOR "${CMAKE_Fortran_COMPILER_VERSION}")
endif()
set(CPACK_BESYN_GZIP ${BESYN_GZIP})
