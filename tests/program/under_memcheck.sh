#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Runs the program's twin under valgrind's memcheck, which fails it for
# any invalid read or write, any use of memory after it is freed and any
# leak. It checks that memcheck really ran it: its log must name the tool
# and this command and end with its summary, and the twin must have
# written the report. A valgrind that answers --version but does none of
# that fails the test, saying what it got. The twin runs in its folder,
# by its bare name, which the log shows as it is. (The log would show a
# path otherwise: a space as "\ ", a letter outside ASCII as "_".)
#   bash under_memcheck.sh <valgrind> <twin>
set -u
here=$(dirname "$0")
# shellcheck source=tests/harness/require_tool.sh
source "$here/../harness/require_tool.sh"
# shellcheck source=tests/harness/report.sh
source "$here/../harness/report.sh"
valgrind=$1
twin=./${2##*/}
require_tool "$valgrind" valgrind
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# valgrind words its log in the user's language.
export LC_ALL=C

(cd "$(dirname "$2")" && "$valgrind" --log-file="$work/log" --error-exitcode=99 \
  --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all "$twin" >"$work/out")
status=$?
log=$(cat "$work/log" 2>/dev/null)

failed() {
  echo "FAILED: $*"
  echo "valgrind's status: $status; its log:"
  printf '%s\n' "$log"
  exit 1
}
# has_line <text> [any]: a line of the log is ==<pid>== followed by the
# text, and by anything more where the second argument is any.
has_line() {
  local line
  while IFS= read -r line; do
    [[ $line =~ ^==[0-9]+==\ (.*)$ ]] || continue
    if [[ ${BASH_REMATCH[1]} == "$1" || (${2:-} == any && ${BASH_REMATCH[1]} == "$1"*) ]]; then
      return 0
    fi
  done <<<"$log"
  return 1
}
has_line "Memcheck, a memory error detector" || failed "the log does not say that memcheck ran"
has_line "Command: $twin" || failed "the log does not name the twin, $twin, as the command run"
has_line "ERROR SUMMARY: 0 errors from 0 contexts " any ||
  failed "memcheck's summary is not one of no errors"
((status == 0)) || failed "the twin under memcheck ended with status $status"
report_with_line_ends $'\n' >"$work/report"
cmp -s "$work/out" "$work/report" || failed "the twin under memcheck did not write the report: $(od -c "$work/out")"
echo "memcheck ran $twin: no errors, no leaks, and the report written"
