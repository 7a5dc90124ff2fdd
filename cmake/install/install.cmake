# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Install rules, the CMake package, the pkg-config file and the binary
# packages (included from the top-level CMakeLists.txt when BESYN_INSTALL is
# on; src/CMakeLists.txt installs the libraries into the export set).
include(CMakePackageConfigHelpers)

besyn_default(BESYN_INSTALL_CMAKEDIR STRING "${CMAKE_INSTALL_LIBDIR}/cmake/besyn"
  "Where the CMake package files of besyn are installed")
besyn_default(BESYN_INSTALL_PKGCONFIGDIR STRING "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  "Where besyn.pc is installed")

# The interface files, for C and C++, for Fortran 77 (the include file) and
# for any Fortran compiler (the module's source), side by side.
install(FILES
  ${PROJECT_SOURCE_DIR}/include/besyn.h
  ${PROJECT_SOURCE_DIR}/fortran/besyn.inc
  ${PROJECT_SOURCE_DIR}/fortran/besyn_mod.f90
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)

# The compiled module, in the directory that names the compilers that read
# it (whatever module files the compiler wrote for besyn_mod), with
# besyn.inc beside it: the one -I of that directory then serves both
# Fortran interfaces, also where the include directory is a system one
# that pkg-config leaves out and gfortran does not search (/usr/include).
if(BESYN_FORTRAN)
  install(DIRECTORY ${BESYN_FORTRAN_MODULE_BUILD_DIR}/
    DESTINATION ${BESYN_INSTALL_FMODDIR} COMPONENT Development)
  install(FILES ${PROJECT_SOURCE_DIR}/fortran/besyn.inc
    DESTINATION ${BESYN_INSTALL_FMODDIR} COMPONENT Development)
endif()

# The manual page compressed, as Debian and man-db keep them; gzip -n
# leaves out the name and time, so every build writes the same bytes.
find_program(BESYN_GZIP gzip)
if(BESYN_GZIP)
  set(besyn_man ${PROJECT_BINARY_DIR}/besyn.3.gz)
  add_custom_command(OUTPUT ${besyn_man}
    COMMAND ${BESYN_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/besyn.3 > ${besyn_man}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/besyn.3 VERBATIM)
  add_custom_target(besyn_man ALL DEPENDS ${besyn_man})
else()
  message(STATUS "besyn: gzip not found; the manual page is installed uncompressed")
  set(besyn_man ${PROJECT_SOURCE_DIR}/docs/besyn.3)
endif()
install(FILES ${besyn_man}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT Development)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Development)

# The CMake package: find_package(besyn) gives besyn::static, besyn::shared
# (whichever were built) and besyn::besyn. Every path in it is relative to
# where it is installed.
install(EXPORT besyn-targets
  NAMESPACE besyn::
  FILE besyn-targets.cmake
  DESTINATION ${BESYN_INSTALL_CMAKEDIR}
  COMPONENT Development)

set(BESYN_PACKAGE_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/besyn-config.cmake.in
  ${PROJECT_BINARY_DIR}/besyn-config.cmake
  INSTALL_DESTINATION ${BESYN_INSTALL_CMAKEDIR}
  PATH_VARS BESYN_PACKAGE_INCLUDEDIR
  NO_SET_AND_CHECK_MACRO)
# The SONAME changes with the major version, and so may the interface.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/besyn-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/besyn-config.cmake
  ${PROJECT_BINARY_DIR}/besyn-config-version.cmake
  DESTINATION ${BESYN_INSTALL_CMAKEDIR} COMPONENT Development)

# pkg-config. In the system's own prefix, /usr, the file names its
# directories as every other there does, absolute, so that pkg-config
# recognises its system directories and leaves them out (-I/usr/include,
# -L/usr/lib/<multiarch>). In any other prefix, relative to the file's own
# directory, so that the installed tree works wherever it is put (a staging
# directory, a temporary prefix); absolute where a directory was given
# absolute. Which of the two is installed depends on the prefix installed
# to (cmake --install --prefix), so both are made here.
function(besyn_pc_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
besyn_pc_path(besyn_pc_libdir "${CMAKE_INSTALL_LIBDIR}")
besyn_pc_path(besyn_pc_includedir "${CMAKE_INSTALL_INCLUDEDIR}")
set(besyn_pc_cflags "-I\${includedir}")
if(BESYN_FORTRAN)
  besyn_pc_path(besyn_pc_fmoddir "${BESYN_INSTALL_FMODDIR}")
  set(besyn_pc_fmodvar "fmoddir=${besyn_pc_fmoddir}\n")
  string(APPEND besyn_pc_cflags " -I\${fmoddir}")
else()
  set(besyn_pc_fmodvar "")
endif()
set(besyn_pc_prefix /usr)
configure_file(${CMAKE_CURRENT_LIST_DIR}/besyn.pc.in
  ${PROJECT_BINARY_DIR}/pkgconfig/system/besyn.pc @ONLY)
if(IS_ABSOLUTE "${BESYN_INSTALL_PKGCONFIGDIR}")
  set(besyn_pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH besyn_pc_up "/prefix/${BESYN_INSTALL_PKGCONFIGDIR}" "/prefix")
  string(REGEX REPLACE "/$" "" besyn_pc_up "${besyn_pc_up}")
  set(besyn_pc_prefix "\${pcfiledir}/${besyn_pc_up}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/besyn.pc.in
  ${PROJECT_BINARY_DIR}/pkgconfig/relocatable/besyn.pc @ONLY)
if(IS_ABSOLUTE "${BESYN_INSTALL_PKGCONFIGDIR}")
  set(besyn_pc_dest "${BESYN_INSTALL_PKGCONFIGDIR}")
else()
  set(besyn_pc_dest "\${CMAKE_INSTALL_PREFIX}/${BESYN_INSTALL_PKGCONFIGDIR}")
endif()
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(besyn_pc \"${PROJECT_BINARY_DIR}/pkgconfig/system/besyn.pc\")
  else()
    set(besyn_pc \"${PROJECT_BINARY_DIR}/pkgconfig/relocatable/besyn.pc\")
  endif()
  file(INSTALL DESTINATION \"${besyn_pc_dest}\"
    TYPE FILE FILES \"\${besyn_pc}\")" COMPONENT Development)

# Binary packages of the install rules above: cpack -G TGZ, cpack -G DEB.
# Only for besyn's own builds: a parent project packages itself.
if(besyn_top_level)
  include(${CMAKE_CURRENT_LIST_DIR}/../packaging/cpack.cmake)
  include(CPack)
endif()
