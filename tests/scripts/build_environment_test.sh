#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The build environment that a .buildinfo records, and how it is checked:
#  - the package that dpkg-query's answers give for each program the build
#    ran (cmake/debian_packages.py);
#  - .ci/check-environment on a recorded file with none changed, one held,
#    one not configured, a version changed and one removed;
#  - the recorded versions, given as apt-get takes them.
# dpkg-query is a stand-in that answers from each case alone
# (fake_dpkg_query.sh). A diverted and an alternative-chosen program are
# the exception: the real dpkg-query and dpkg-divert answer for them, from
# a database of the test's own. So the test needs dpkg, as the scripts
# that it tests do.
#   bash build_environment_test.sh <python3> <debian_packages.py> <check-environment>
set -u
python=$1 library=$2 check_environment=$3
# shellcheck source=tests/harness/require_tool.sh
source "$(dirname "$0")/../harness/require_tool.sh"
require_tool dpkg-query dpkg
require_tool dpkg-divert dpkg
fake_dpkg_query="$(dirname "$0")/../harness/fake_dpkg_query.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query"
tab=$'\t'
failed=0

# expect <case> <status> <what it prints> <command>...: the command's
# status, and all it prints, standard error too.
expect() {
  local name=$1 status=$2 expected=$3 got
  shift 3
  got=$("$@" 2>&1)
  local actual=$?
  if ((actual == status)) && [[ $got == "$expected" ]]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: status $actual, and it printed:"
    printf '%s\n' "$got"
    echo "where it should end with status $status, printing:"
    printf '%s\n' "$expected"
    failed=1
  fi
}

# package_of <file>: the package of the file, and the source of its code.
# shellcheck disable=SC2317 # called through expect
package_of() {
  local package
  package=$("$python" -B -E -s "$library" owner "$1") || return
  echo "$package: $("$python" -B -E -s "$library" source "$package")"
}

# Each program as CMake finds it: by a link of /usr/bin that dpkg records
# below /bin, on a merged /usr; one that no package owns; a cross
# compiler, whose source is the one of its Built-Using.
cat >"$work/answers" <<EOF
search|/bin/gzip|gzip: /bin/gzip
show|gzip|gzip${tab}1.12-1${tab}1.12-1$tab
search|/usr/bin/riscv64-linux-gnu-gcc-12|gcc-12-riscv64-linux-gnu: /usr/bin/riscv64-linux-gnu-gcc-12
show|gcc-12-riscv64-linux-gnu|gcc-12-cross-ports${tab}12${tab}12.2.0-13cross1${tab}gcc-12 (= 12.2.0-13)
EOF
expect "a program by its merged-/usr spelling" 0 "gzip: gzip 1.12-1" package_of /usr/bin/gzip
expect "a program of no package" 1 \
  "debian_packages.py: /usr/local/bin/cmake belongs to no Debian package (dpkg-query --search)" \
  package_of /usr/local/bin/cmake
expect "a cross compiler" 0 "gcc-12-riscv64-linux-gnu: gcc-12 12.2.0-13" \
  package_of /usr/bin/riscv64-linux-gnu-gcc-12

# The package whose file runs, in a dpkg database of the test's own
# (DPKG_ADMINDIR), asked of the real dpkg-query and dpkg-divert. A program
# that links lead to (a package's link, an alternative's) is the package's
# of the file they lead to. A path that a package diverted is the
# diverting package's, not that of the package whose file it moved away.
# shellcheck disable=SC2317 # called through expect
runner_of() (
  unset DPKG_QUERY
  "$python" -B -E -s "$library" runner "$1"
)
admin=$work/dpkg root=$work/root
mkdir -p "$admin/info" "$admin/updates" "$root/usr/bin" "$root/usr/lib/tool" "$root/etc/alternatives"
: >"$root/usr/lib/tool/tool" && : >"$root/usr/bin/strip" && : >"$root/usr/bin/strip.single"
ln -s "$root/usr/lib/tool/tool" "$root/etc/alternatives/tool"
ln -s "$root/etc/alternatives/tool" "$root/usr/bin/tool"
for package in tool-links tool-real binutils-stand-in binutils-stand-in-multiarch; do
  printf 'Package: %s\nStatus: install ok installed\nMaintainer: none\nArchitecture: all\nVersion: 1\nDescription: a stand-in\n\n' \
    "$package" >>"$admin/status"
done
# The link is a package's too, as binutils ships /usr/bin/strip.
echo "$root/usr/bin/tool" >"$admin/info/tool-links.list"
echo "$root/usr/lib/tool/tool" >"$admin/info/tool-real.list"
echo "$root/usr/bin/strip" >"$admin/info/binutils-stand-in.list"
echo "$root/usr/bin/strip" >"$admin/info/binutils-stand-in-multiarch.list"
printf '%s\n' "$root/usr/bin/strip" "$root/usr/bin/strip.single" binutils-stand-in-multiarch >"$admin/diversions"
DPKG_ADMINDIR=$admin expect "a program an alternative leads to" 0 tool-real runner_of "$root/usr/bin/tool"
DPKG_ADMINDIR=$admin expect "a program on a diverted path" 0 binutils-stand-in-multiarch runner_of "$root/usr/bin/strip"

# A .buildinfo as dpkg-genbuildinfo writes one, with the fields around
# Installed-Build-Depends.
cat >"$work/recorded.buildinfo" <<'EOF'
Format: 1.0
Source: sentence-report
Architecture: amd64
Version: 1.0.0
Build-Architecture: amd64
Installed-Build-Depends:
 cmake (= 3.25.1-1),
 libc6:i386 (= 2.36-9+deb12u15),
 musl-dev (= 1.2.3-1)
Environment:
 LC_ALL="C"
EOF
here() {  # here <musl-dev's version, or none> [<its state, ii by default>]
  {
    echo "show|cmake|ii 3.25.1-1"
    echo "show|libc6:i386|ii 2.36-9+deb12u15"
    [[ $1 == none ]] || echo "show|musl-dev|${2:-ii} $1"
  } >"$work/answers"
}
here 1.2.3-1
expect "no version changed" 0 \
  "check-environment: this machine has every package that $work/recorded.buildinfo records, at the version recorded" \
  bash "$check_environment" "$work/recorded.buildinfo"
# Held at the version recorded, as pinned versions are: installed all the same.
here 1.2.3-1 hi
expect "a package on hold" 0 \
  "check-environment: this machine has every package that $work/recorded.buildinfo records, at the version recorded" \
  bash "$check_environment" "$work/recorded.buildinfo"
# Unpacked but not configured: not installed.
here 1.2.3-1 iU
expect "a package not configured" 1 "musl-dev: 1.2.3-1 recorded, not installed here" \
  bash "$check_environment" "$work/recorded.buildinfo"
here 1.2.3-2
expect "a version changed" 1 "musl-dev: 1.2.3-1 recorded, 1.2.3-2 here" \
  bash "$check_environment" "$work/recorded.buildinfo"
here none
expect "a package removed" 1 "musl-dev: 1.2.3-1 recorded, not installed here" \
  bash "$check_environment" "$work/recorded.buildinfo"
# The versions recorded, as apt-get takes them: those that the archives
# still have, which a stand-in apt-cache gives; the one they no longer
# have is named on standard error, not given.
printf '#!/bin/sh\nprintf "%%s\\n" "cmake | 3.25.1-1 | main" "libc6:i386 | 2.36-9+deb12u15 | main" "musl-dev | 1.2.3-2 | main"\n' \
  >"$work/apt-cache"
chmod +x "$work/apt-cache"
APT_CACHE="$work/apt-cache" expect "the versions recorded, as apt-get takes them" 0 \
  "cmake=3.25.1-1
libc6:i386=2.36-9+deb12u15
check-environment: no archive that apt knows has musl-dev=1.2.3-1" \
  bash "$check_environment" --versions "$work/recorded.buildinfo"
expect "a file that is not a .buildinfo" 2 \
  "check-environment: $work/answers is not a .buildinfo (deb-buildinfo(5)) with Installed-Build-Depends" \
  bash "$check_environment" "$work/answers"

exit "$failed"
