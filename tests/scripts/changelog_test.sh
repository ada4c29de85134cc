#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# How the build reads the release from doc/changelog
# (cmake/changelog.cmake): its version, date and maker from the newest
# entry, or the error that stops configure. Each case is a changelog, and
# what configure must make of it. The module is copied beside a doc/ of
# the test's own, as it reads the changelog of its own tree.
#   bash changelog_test.sh <cmake/changelog.cmake>
set -u
module=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cmake" "$work/doc"
cp "$module" "$work/cmake/"
cat >"$work/read.cmake" <<'READ'
include("${CMAKE_CURRENT_LIST_DIR}/cmake/changelog.cmake")
message(STATUS "${SENTENCE_REPORT_VERSION} ${SENTENCE_REPORT_RELEASE_DATE} ${SENTENCE_REPORT_RELEASE_EPOCH} ${SENTENCE_REPORT_RELEASE_MAINTAINER}")
READ
failed=0

# entry <version> <date>: an entry of the changelog, as dch writes one.
entry() {
  printf 'sentence-report (%s) unstable; urgency=medium\n\n  * A change.\n\n' "$1"
  printf ' -- sentence-report developers <developers@sentence-report.invalid>  %s\n' "$2"
}

# expect <case> <what configure prints, or "error: <words>">: the changelog
# is $work/doc/changelog.
expect() {
  local name=$1 expected=$2 got status
  got=$(cmake -P "$work/read.cmake" 2>&1)
  status=$?
  got=$(tr -s ' \n' '  ' <<<"$got")
  if [[ ($expected == error:* && $status != 0 && $got == *"${expected#error: }"*) ||
    ($status == 0 && $got == *"-- $expected"*) ]]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: status $status, and it printed: $got"
    echo "where it should print: $expected"
    failed=1
  fi
}

maker="sentence-report developers <developers@sentence-report.invalid>"
entry 1.0.0 "Sun, 20 Dec 2026 06:00:00 +0000" >"$work/doc/changelog"
expect "one entry: its version, date and maker" "1.0.0 2026-12-20 1797746400 $maker"
{
  entry 1.0.1 "Mon, 21 Dec 2026 06:00:00 +0100"
  echo
  entry 1.0.0 "Sun, 20 Dec 2026 06:00:00 +0000"
} >"$work/doc/changelog"
expect "a later entry: the newest's, its date in UTC" "1.0.1 2026-12-21 1797829200 $maker"
{
  entry 1.0.1 "Sun, 20 Dec 2026 06:00:00 +0000"
  echo
  entry 1.0.0 "Sun, 20 Dec 2026 06:00:00 +0000"
} >"$work/doc/changelog"
expect "an entry of the same date as the one before" \
  "error: the newest entry, 1.0.1, is dated Sun, 20 Dec 2026 06:00:00 +0000, no later than the entry before it, 1.0.0"
{
  entry 1.0.1 "Sat, 19 Dec 2026 06:00:00 +0000"
  echo
  entry 1.0.0 "Sun, 20 Dec 2026 06:00:00 +0000"
} >"$work/doc/changelog"
expect "an entry dated before the one before it" "error: no later than the entry before it, 1.0.0"
entry 1.0.1~rc1 "Sun, 20 Dec 2026 06:00:00 +0000" >"$work/doc/changelog"
expect "a version that is not numbers alone" \
  "error: the newest entry's version is 1.0.1~rc1, not <n>.<n>.<n>"
entry 1.0 "Sun, 20 Dec 2026 06:00:00 +0000" >"$work/doc/changelog"
expect "a version of two numbers" "error: the newest entry's version is 1.0, not <n>.<n>.<n>"
entry 1.0.0 "the twentieth of December" >"$work/doc/changelog"
expect "a date that date(1) cannot read" "error: 'the twentieth of December' is not a date that date(1) reads"
{ echo "Release 1.0.0"; entry 1.0.0 "Sun, 20 Dec 2026 06:00:00 +0000"; } >"$work/doc/changelog"
expect "no entry first" "error: doc/changelog does not begin with an entry: Release 1.0.0"
exit "$failed"
