# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Prints the first Markdown table after the line SECTION (a heading, as
# "## n = INT_MIN") whose header's first cell is FIRST (with FIRST empty,
# the first table): its header and body rows, without the delimiter row,
# one row a line, cells trimmed and separated by tabs (a cell's escaped
# pipe, "\|", printed as "|"). Fails if the file has no such line, or no
# such table after it.
#
# usage: awk -v section=LINE [-v first=CELL] -f table.awk FILE
$0 == section { on = 1; next }
on && !/^\|/ { other = 0 }
on && /^\|/ && !other {
  row = $0
  sub(/^\| */, "", row)
  sub(/ *\| *$/, "", row)
  # A pipe escaped within a cell ("\|") is the cell's own.
  gsub(/\\\|/, "\001", row)
  gsub(/ *\| */, "\t", row)
  gsub(/\001/, "|", row)
  if (!rows && !inside && first != "" && substr(row, 1, length(first) + 1) != first "\t") {
    other = 1
    next
  }
  inside = 1
  if (row !~ /^[-:\t ]+$/) print row
  rows++
  next
}
on && rows { exit }
END {
  if (!on) { printf "FAIL: %s has no line \"%s\"\n", FILENAME, section; exit 1 }
  if (!rows) { printf "FAIL: %s has no table after \"%s\"\n", FILENAME, section; exit 1 }
}
