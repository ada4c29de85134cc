#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The Windows program under wine, writing to a Linux pipe whose reader has
# gone away before the program starts: wine reports that write otherwise
# than Windows does, and the program must still end quietly, with status
# 141.
#   bash reader_gone_under_wine.sh <emulator command...> <program.exe>
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A pipe with no reader at all, before the program starts: a FIFO opened
# for reading and for writing, then its reading end closed.
mkfifo "$work/pipe"
# shellcheck disable=SC2094 # both ends of one FIFO, on purpose
exec 3<>"$work/pipe" 4>"$work/pipe" 3<&-

# As the test programs' runner does, the program gets a deadline.
deadline=10
timeout --kill-after=5 "$deadline" "$@" >&4 2>"$work/err"
status=$?
exec 4>&-

if ((status == 124 || status == 137)); then
  echo "$*: did not finish within $deadline s, and was killed" >&2
  exit 1
fi
if [[ $status -ne 141 || -s $work/err ]]; then
  echo "expected status 141 and nothing on standard error; got status $status and:" >&2
  cat "$work/err" >&2
  exit 1
fi
echo "status 141, nothing on standard error"
