#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Which scripts read this machine's Debian release: .ci/install-packages
# reads it only for the groups cross and windows, whose packages the
# platform tables give per release, and .ci/platforms always, stopping
# where the os-release names no Debian release or one that builds no
# platform of cmake/platforms/releases.txt. Each case gives the scripts
# another os-release (SENTENCE_REPORT_OS_RELEASE, which the tables'
# reader reads in the machine's place) and a dpkg-query that finds every
# package installed, so that nothing is ever installed.
#   bash release_where_it_matters_test.sh <source folder>
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# dpkg-query says what $work/state holds of every package; apt-get, and
# npm for the group packages, must never run.
mkdir "$work/bin"
echo "install ok installed" >"$work/state"
printf '#!/bin/sh\ncat "%s"\n' "$work/state" >"$work/bin/dpkg-query"
# shellcheck disable=SC2016 # the stand-ins' own words
printf '#!/bin/sh\necho "$0 ran" >&2\nexit 1\n' >"$work/bin/apt-get"
# npm ls finds the npm packages installed; anything else would install them.
# shellcheck disable=SC2016 # the stand-ins' own words
printf '#!/bin/sh\n[ "$1" = ls ] && exit 0\necho "$0 ran" >&2\nexit 1\n' >"$work/bin/npm"
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/bin/npm"
printf 'ID=debian\nPRETTY_NAME="Debian GNU/Linux trixie/sid"\n' >"$work/sid"
printf 'ID=ubuntu\nVERSION_ID="24.04"\n' >"$work/ubuntu"
printf 'ID=debian\nVERSION_ID="14"\n' >"$work/debian-14"
printf 'ID=debian\nVERSION_ID="12"\n' >"$work/debian-12"

# expect <os-release> <status> <what standard error holds, or -> <script> <argument>...
expect() {
  local os_release=$1 status=$2 message=$3
  shift 3
  SENTENCE_REPORT_OS_RELEASE="$work/$os_release" PATH="$work/bin:$PATH" \
    bash "$source_dir/.ci/$1" "${@:2}" >"$work/out" 2>"$work/err"
  local actual=$?
  if ((actual == status)) && { [[ $message == - && ! -s $work/err ]] ||
    grep -qF -- "$message" "$work/err"; }; then
    echo "ok: $os_release: $*"
  else
    echo "FAILED: $os_release: $*: status $actual, not $status; standard error:"
    cat "$work/err"
    [[ $message == - ]] || echo "where it should hold: $message"
    failed=1
  fi
}

no_release="names no Debian release, which the platform tables need"
unnamed="no platform of cmake/platforms/releases.txt is built on Debian 14; the releases it names are 12, 13"
#      os-release  status  standard error  script            groups
expect sid         0       -               install-packages  build tests clang fuzz lint packages
expect ubuntu      0       -               install-packages  build tests reproducible bench
expect sid         1       "$no_release"   install-packages  build cross
expect ubuntu      1       "$no_release"   install-packages  windows
expect debian-14   1       "$unnamed"      install-packages  cross
expect sid         1       "$no_release"   platforms
expect ubuntu      1       "$no_release"   platforms
expect debian-14   1       "$unnamed"      platforms
expect debian-12   0       -               platforms
# On a release that the tables build, each of its platforms is listed.
grep -qx 'linux-arm64' "$work/out" ||
  { echo "FAILED: debian-12: platforms did not list linux-arm64:"; cat "$work/out"; failed=1; }
# A package on hold is installed: install-packages takes nothing.
echo "hold ok installed" >"$work/state"
expect debian-12   0       -               install-packages  build tests cross
[[ ! -s $work/out ]] || { echo "FAILED: a package on hold was taken for missing:"; cat "$work/out"; failed=1; }
exit "$failed"
