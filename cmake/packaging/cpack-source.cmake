# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The source release: in a configured build tree,
#
#   cpack --config CPackSourceConfig.cmake
#
# writes besyn-<version>.tar.gz, the source tree less version control, build
# trees and editor files. Only for besyn's own builds; include(CPack) (in
# cmake/install/install.cmake) writes the configuration.
if(NOT besyn_top_level)
  return()
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
# Written to the CPack configuration as given, backslashes and all.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_PACKAGE_FILE_NAME besyn-${PROJECT_VERSION})

# The patterns match absolute paths, so each is anchored at the tree it
# names: a source tree that itself sits below some .../build/ still packs.
function(besyn_regex_escape out text)
  string(REGEX REPLACE "([][.^$|()*+?\\\\])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
besyn_regex_escape(besyn_src "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
  # git's directory, or the file that stands for it in a worktree.
  "^${besyn_src}/\\.git(/|$)"
  # The build trees .gitignore names, and this one, whatever its name.
  "^${besyn_src}/(build|build-[^/]*|out)(/|$)"
  "/gmon\\.out$"
  # Editor backups, swap and lock files, IDE and clangd state.
  "~$" "\\.sw[op]$" "/\\.#" "/#[^/]*#$" "/\\.(vscode|idea|cache)(/|$)")
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
  besyn_regex_escape(besyn_bin "${PROJECT_BINARY_DIR}")
  list(APPEND CPACK_SOURCE_IGNORE_FILES "^${besyn_bin}(/|$)")
endif()
