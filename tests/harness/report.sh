# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Sourced by the scripts that check what the program writes. The report is
# tests/harness/report.txt, as the program writes it on Linux: its lines, the last
# without a line end. report_lines fills the array report_line with them,
# each with the line end given (\n, or \r\n for Windows) but the last.
report_lines() {
  local end=$1 row rows=()
  mapfile -t rows <"$(dirname "${BASH_SOURCE[0]}")/report.txt"
  report_line=()
  for row in "${rows[@]}"; do
    report_line+=("$row$end")
  done
  report_line[-1]=${rows[-1]}
}

# report_with_line_ends <end>: the whole report, each line but the last
# ended by end.
report_with_line_ends() {
  local report_line
  report_lines "$1"
  printf '%s' "${report_line[@]}"
}
