#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# What the package step makes of its source (cmake/source.cmake): the
# files of a git checkout or of an unpacked source tarball, and those that
# differ from what it says it is, which under CI stop the packages. Each
# case is a change to a small checkout of the test's own, or to a tarball
# tree made from it, and the files that must be named.
#   bash source_test.sh <cmake/source.cmake>
set -u
module=$1
here=$(dirname "$0")
# shellcheck source=tests/harness/require_tool.sh
source "$here/../harness/require_tool.sh"
require_tool git git
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# ask <what> <folder>: what the module gives of the folder, a line each:
# files, changes or manifest.
cat >"$work/ask.cmake" <<'ASK'
cmake_minimum_required(VERSION 3.25)
include("${MODULE}")
find_program(GIT git)
if(WHAT STREQUAL "files")
  sentence_report_source_files("${SOURCE}" "${GIT}" answer)
elseif(WHAT STREQUAL "changes")
  sentence_report_source_changes("${SOURCE}" "${GIT}" answer)
else()
  sentence_report_manifest("${SOURCE}" "${GIT}" answer)
  string(REGEX REPLACE "\n$" "" answer "${answer}")
  string(REPLACE "\n" ";" answer "${answer}")
endif()
list(JOIN answer "\n" answer)
message("${answer}")
ASK
ask() { cmake -DMODULE="$module" -DWHAT="$1" -DSOURCE="$2" -P "$work/ask.cmake" 2>&1; }

# expect <case> <what it must give, or "error: <words>"> <what> <folder>
expect() {
  local name=$1 expected=$2 got status
  got=$(ask "$3" "$4")
  status=$?
  if [[ ($expected == error:* && $status != 0 && $(tr -s ' \n' '  ' <<<"$got") == *"${expected#error: }"*) ||
    ($status == 0 && $got == "$expected") ]]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: status $status, and it gave:"
    printf '%s\n' "$got"
    echo "where it should give:"
    printf '%s\n' "$expected"
    failed=1
  fi
}

# A checkout of three files, one of them a program.
checkout=$work/checkout
mkdir -p "$checkout/src"
printf 'one\n' >"$checkout/README.md"
printf 'two\n' >"$checkout/src/main.cpp"
printf '#!/bin/sh\n' >"$checkout/run"
chmod 0755 "$checkout/run"
git -C "$checkout" init -q
git -C "$checkout" add -A
git -C "$checkout" -c user.name=test -c user.email=test@invalid commit -q -m files
expect "a checkout: the files that git tracks, with their modes" "644 README.md
644 src/main.cpp
755 run" files "$checkout"
expect "a checkout as committed: no file differs" "" changes "$checkout"
printf 'something new\n' >"$checkout/notes.txt"
expect "a file git does not track is none of the source's" "" changes "$checkout"
printf 'changed\n' >>"$checkout/src/main.cpp"
expect "a tracked file changed" "src/main.cpp" changes "$checkout"
git -C "$checkout" add src/main.cpp
expect "a change staged, not committed" "src/main.cpp" changes "$checkout"
rm "$checkout/README.md"
expect "a tracked file gone" "README.md
src/main.cpp" changes "$checkout"
git -C "$checkout" checkout -q HEAD -- README.md src/main.cpp
git -C "$checkout" add notes.txt
expect "a new file staged" "notes.txt" changes "$checkout"
git -C "$checkout" rm -q --cached notes.txt

# The tarball's tree: its files and the MANIFEST made from the checkout.
tarball=$work/tarball
mkdir -p "$tarball/src"
cp -p "$checkout/README.md" "$checkout/run" "$tarball/"
cp -p "$checkout/src/main.cpp" "$tarball/src/"
ask manifest "$checkout" >"$tarball/MANIFEST"
expect "a tarball: the files of its MANIFEST" "644 README.md
644 src/main.cpp
755 run" files "$tarball"
expect "a tarball as made: no file differs" "" changes "$tarball"
printf 'something new\n' >"$tarball/notes.txt"
expect "a file its MANIFEST does not list is none of the source's" "" changes "$tarball"
printf 'changed\n' >>"$tarball/run"
rm "$tarball/src/main.cpp"
expect "a file changed, and one gone" "src/main.cpp
run" changes "$tarball"
printf '644 README.md\n' >"$tarball/MANIFEST"
expect "a MANIFEST with no checksums" "error: '644 README.md' is not '<mode> <SHA-256> <path>'" \
  changes "$tarball"
rm "$tarball/MANIFEST"
expect "neither a checkout nor a tarball" "error: is no git checkout and has no MANIFEST" \
  changes "$tarball"
exit "$failed"
