# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_test_folder(): the first line of a folder's CMakeLists.txt that
# registers tests. besyn_test registers a test (test.cmake), each test gets
# a timeout unless it sets one (timeouts.cmake), and besyn_not_run registers
# the stand-in of a test whose tool is missing (not_run.cmake), and
# besyn_fortran_probe whether a compiler found works (probe.cmake). A macro:
# the timeouts act on the folder's own directory scope.
#
# besyn_add_test_folders(FOLDER...): add_subdirectory of each, in order (a
# macro, so that what a folder sets in PARENT_SCOPE reaches those after it).
set(besyn_test_helpers ${CMAKE_CURRENT_LIST_DIR})
macro(besyn_test_folder)
  include(${besyn_test_helpers}/test.cmake)
  include(${besyn_test_helpers}/timeouts.cmake)
  include(${besyn_test_helpers}/not_run.cmake)
  include(${besyn_test_helpers}/probe.cmake)
endmacro()
macro(besyn_add_test_folders)
  foreach(besyn_folder ${ARGN})
    add_subdirectory(${besyn_folder})
  endforeach()
endmacro()
