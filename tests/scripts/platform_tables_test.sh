#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The platform tables' one reader (cmake/platforms/read.sh), as the
# scripts source it and as CMake runs it (cmake/platforms.cmake):
#  - for each case, a copy of the tables with one line added must stop
#    both with the same message, naming the file and the line;
#  - a CPU added to the tables, with a comma in its qemu CPU, reaches both
#    whole;
#  - another build machine's CPU, given as dpkg-architecture takes it
#    (DEB_BUILD_ARCH=arm64), makes arm64's platform linux, and amd64 a CPU
#    like any other.
#   bash platform_tables_test.sh <source folder>
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A copy of the tables and of CMake's way to them, which finds the reader
# beside it, as in the source tree.
fresh_copy() {
  rm -rf "$work/cmake"
  mkdir -p "$work/cmake"
  cp -r "$source_dir/cmake/platforms" "$source_dir/cmake/platforms.cmake" "$work/cmake/"
}
# What CMake makes of the tables: the platforms' names, then the facts asked for.
cat >"$work/read.cmake" <<'EOF'
include("${TABLES}/platforms.cmake")
sentence_report_platforms(names)
message(STATUS "names: ${names}")
if(PLATFORM)
  sentence_report_platform("${PLATFORM}")
  message(STATUS "qemu-cpu: ${SENTENCE_REPORT_PLATFORM_QEMU_CPU}")
  message(STATUS "c-library: ${SENTENCE_REPORT_PLATFORM_C_LIBRARY}")
endif()
EOF
# CMake reads the facts of this machine's release, which is Debian 12
# here whatever the machine (SENTENCE_REPORT_OS_RELEASE).
printf 'ID=debian\nVERSION_ID="12"\n' >"$work/os-release"
export SENTENCE_REPORT_OS_RELEASE="$work/os-release"
# One line, its runs of white space as one space.
flat() { tr -s ' \n\t' '   ' <<<"$1" | sed 's/^ //; s/ $//'; }
fail() {
  echo "FAILED: $1"
  shift
  printf '%s\n' "$@"
  failed=1
}

# expect_stop <table> <line> <message>: the line added to the table stops
# the scripts' reader and CMake's with the message.
expect_stop() {
  local table=$1 added=$2 message=$3 from_script from_cmake
  fresh_copy
  echo "$added" >>"$work/cmake/platforms/$table"
  # shellcheck disable=SC1091 # the copy, made above
  from_script=$(source "$work/cmake/platforms/read.sh" && platform_names 2>&1 >/dev/null)
  from_cmake=$(cmake -DTABLES="$work/cmake" -P "$work/read.cmake" 2>&1)
  if [[ $from_script == "$message" && $(flat "$from_cmake") == *"$(flat "$message")"* ]]; then
    echo "ok: $table + '$added': $message"
  else
    fail "$table + '$added' should stop both readers with: $message" \
      "the scripts' reader said: $from_script" "CMake said: $from_cmake"
  fi
}

line_after() { echo $(($(grep -c '' "$source_dir/cmake/platforms/$1") + 1)); }
releases_line="cmake/platforms/releases.txt, line $(line_after releases.txt)"
cpus_line="cmake/platforms/cpus.txt, line $(line_after cpus.txt)"
windows_line="cmake/platforms/windows.txt, line $(line_after windows.txt)"
reprotested_line="cmake/platforms/reprotested.txt, line $(line_after reprotested.txt)"
#           table            line added                                     message
expect_stop releases.txt     "linux-s390x 12,13 musl qemu -march=z196" \
  "$releases_line: the release 12,13 is not a Debian release number"
expect_stop releases.txt     "linux-s390x 14" \
  "$releases_line: 2 cells, not 5 (platform release c-library qemu-cpu baseline): linux-s390x 14"
expect_stop releases.txt     "linux-s390x 12 musl qemu -march=z196" \
  "$releases_line: linux-s390x on Debian 12 has a row already"
expect_stop releases.txt     "linux-x32 12 glibc qemu64 -" \
  "$releases_line: linux-x32 is no platform of the tables (linux-<architecture>, windows-<cpu>)"
model_refused="is not a model of qemu's, with its features (<model>, then parts ,+<feature>, ,-<feature> or ,<property>=<value>)"
expect_stop releases.txt     "linux-s390x 14 musl - -march=z196" "$releases_line: the qemu-cpu - $model_refused"
expect_stop releases.txt     "linux-s390x 14 musl qemu,,-vx -march=z196" \
  "$releases_line: the qemu-cpu qemu,,-vx $model_refused"
expect_stop releases.txt     "linux-s390x 14 musl qemu,vx= -march=z196" \
  "$releases_line: the qemu-cpu qemu,vx= $model_refused"
expect_stop releases.txt     "linux-s390x 14 musl qemu,=off -march=z196" \
  "$releases_line: the qemu-cpu qemu,=off $model_refused"
expect_stop releases.txt     "linux-s390x 14 musl qemu,+ -march=z196" \
  "$releases_line: the qemu-cpu qemu,+ $model_refused"
expect_stop releases.txt     "linux-s390x 14 musl qemu z196" \
  "$releases_line: the baseline z196 is not -march, -mcpu and -mfpu options parted by commas, or -"
expect_stop cpus.txt         "amd65 x86_64 - qemu-x86_64 elf64-x86-64 -" \
  "$cpus_line: amd65 is no Debian architecture of GNU/Linux (dpkg-architecture -L -W gnu-linux-any)"
expect_stop cpus.txt         "x32 x32 - wine elf32-x86-64 -" \
  "$cpus_line: qemu-user wine is not a program of qemu-user (qemu-<cpu>)"
expect_stop cpus.txt         "x32 x32 - qemu-x86_64 elf32-x86-64 12;13" \
  "$cpus_line: debian 12;13 is not Debian releases parted by commas, port, or -"
expect_stop cpus.txt         "x32 x32 - qemu-x86_64 elf32-x86-64 10,12" \
  "$cpus_line: Debian 10 is no release of releases.txt"
expect_stop windows.txt      "arm64 aarch64-w64-mingw32 ARM64 pei-aarch64-little wine" \
  "$windows_line: 5 cells, not 6 (cpu triplet system-processor format wine prefix): arm64 aarch64-w64-mingw32 ARM64 pei-aarch64-little wine"
expect_stop windows.txt      "arm64 aarch64-w64-mingw32 ARM64 pei-aarch64-little wine64 win31" \
  "$windows_line: prefix win31 is not a kind of wine prefix, win32 or win64"
expect_stop reprotested.txt  "windows-x64" "$reprotested_line: windows-x64 has a row already"

# A CPU added, x32, whose qemu model has features and a property after
# commas, built on Debian 12: the cell reaches the scripts and CMake as it
# stands, and the facts that dpkg-architecture knows of the CPU come from
# it. Its format must be of as many bits as dpkg says the CPU has.
fresh_copy
echo "x32 x32 - qemu-x86_64 elf32-x86-64 -" >>"$work/cmake/platforms/cpus.txt"
echo "linux-x32 12 glibc qemu64,-avx,pmu=off -" >>"$work/cmake/platforms/releases.txt"
# shellcheck disable=SC1091,SC2154 # the copy, made above; read_platform sets them
from_script=$(source "$work/cmake/platforms/read.sh" && read_platform linux-x32 12 &&
  echo "$qemu_cpu $c_library $triplet $bits ${debian_packages[*]}")
from_cmake=$(cmake -DTABLES="$work/cmake" -DPLATFORM=linux-x32 -P "$work/read.cmake" 2>&1)
if [[ $from_script == "qemu64,-avx,pmu=off glibc x86_64-linux-gnux32 32 g++-x86-64-linux-gnux32 qemu-user" &&
  $from_cmake == *"-- qemu-cpu: qemu64,-avx,pmu=off"* && $from_cmake == *"-- c-library: glibc"* &&
  $from_cmake == *"-- names: linux;"*";linux-x32"* ]]; then
  echo "ok: x32's qemu CPU, qemu64,-avx,pmu=off, reaches the scripts and CMake whole, with dpkg's triplet"
else
  fail "x32's qemu CPU, qemu64,-avx,pmu=off: the scripts' reader gave '$from_script', and CMake:" \
    "$from_cmake"
fi
sed -i 's/^x32 x32 - qemu-x86_64 elf32-x86-64 -$/x32 x32 - qemu-x86_64 elf64-x86-64 -/' \
  "$work/cmake/platforms/cpus.txt"
# shellcheck disable=SC1091 # the copy, made above
from_script=$(source "$work/cmake/platforms/read.sh" && read_platform linux-x32 12 2>&1)
if [[ $from_script == *"cpus.txt, line $(grep -c '' "$work/cmake/platforms/cpus.txt"): the format"* &&
  $from_script == *"elf64-x86-64 is not of a 32-bit CPU, as x32 is (dpkg-architecture)" ]]; then
  echo "ok: a format of other bits than dpkg's stops the reader"
else
  fail "a 64-bit format for 32-bit x32 should stop the reader; it said: $from_script"
fi

# Another machine: on arm64, linux is arm64's, and amd64 is cross-built,
# under its qemu, with its cross compiler; linux-arm64 is no platform there.
fresh_copy
# shellcheck disable=SC1091,SC2154 # the copy, made above; read_platform sets them
on_arm64=$(export DEB_BUILD_ARCH=arm64 && source "$work/cmake/platforms/read.sh" &&
  platform_names | head -n 2 | paste -s -d ' ' &&
  read_platform linux 12 && echo "$architecture $compiler ${emulator:-none}" &&
  read_platform linux-amd64 12 && echo "$architecture $compiler $emulator $qemu_cpu" &&
  read_platform linux-arm64 12 2>&1)
expected="linux-amd64 linux
arm64 g++ none
amd64 g++-x86-64-linux-gnu qemu-x86_64 Opteron_G1
cmake/platforms: linux-arm64 is this machine's own CPU, whose platform is linux"
if [[ $on_arm64 == "$expected" ]]; then
  echo "ok: DEB_BUILD_ARCH=arm64: linux is arm64's, and linux-amd64 a cross platform"
else
  fail "DEB_BUILD_ARCH=arm64: the reader gave:" "$on_arm64" "where it should give:" "$expected"
fi
exit "$failed"
