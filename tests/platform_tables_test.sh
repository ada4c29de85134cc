#!/usr/bin/env bash
# The platform tables' one reader (cmake/platforms/read.sh), as the
# scripts source it and as CMake runs it (cmake/platforms.cmake): a copy
# of the tables with one line added, for each case, must stop both with
# the same message, naming the file and the line; and a cell with a comma
# in it, sparc64's qemu CPU, reaches both whole.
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
# One line, its runs of white space as one space.
flat() { tr -s ' \n\t' '   ' <<<"$1" | sed 's/^ //; s/ $//'; }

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
    echo "FAILED: $table + '$added' should stop both readers with: $message"
    echo "the scripts' reader said: $from_script"
    echo "CMake said: $from_cmake"
    failed=1
  fi
}

lines=$(grep -c '' "$source_dir/cmake/platforms/releases.txt")
cpus=$(grep -c '' "$source_dir/cmake/platforms/cpus.txt")
windows=$(grep -c '' "$source_dir/cmake/platforms/windows.txt")
#           table         line added                     message
expect_stop releases.txt  "linux-s390x 12,13 musl" \
  "cmake/platforms/releases.txt, line $((lines + 1)): the release 12,13 is not a Debian release number"
expect_stop releases.txt  "linux-s390x 14" \
  "cmake/platforms/releases.txt, line $((lines + 1)): 2 cells, not 3 (platform release c-library): linux-s390x 14"
expect_stop releases.txt  "linux-s390x 12 msvcrt" \
  "cmake/platforms/releases.txt, line $((lines + 1)): linux-s390x on Debian 12 has a row already"
expect_stop releases.txt  "linux-m68k 12 glibc" \
  "cmake/platforms/releases.txt, line $((lines + 1)): linux-m68k is no platform of the tables"
expect_stop cpus.txt      "m68k m68k-linux-gnu m68k m68k elf32-m68k" \
  "cmake/platforms/cpus.txt, line $((cpus + 1)): m68k has no row in emulators.txt"
expect_stop windows.txt   "arm64 aarch64-w64-mingw32 ARM64 pe-aarch64-little wine" \
  "cmake/platforms/windows.txt, line $((windows + 1)): 5 cells, not 6 (cpu triplet system-processor format wine prefix): arm64 aarch64-w64-mingw32 ARM64 pe-aarch64-little wine"

# A CPU whose qemu model has a comma in it, built on Debian 12: the cell
# reaches the scripts and CMake as it stands. CMake reads the facts of
# this machine's release, which is Debian 12 here whatever the machine
# (SENTENCE_REPORT_OS_RELEASE).
fresh_copy
echo "sparc64 sparc64-linux-gnu sparc64 sparc64 elf64-sparc" >>"$work/cmake/platforms/cpus.txt"
echo "sparc64 qemu-sparc64 TI-UltraSparc-I,-vis2" >>"$work/cmake/platforms/emulators.txt"
echo "sparc64 -mcpu=v9" >>"$work/cmake/platforms/baselines.txt"
echo "linux-sparc64 12 glibc" >>"$work/cmake/platforms/releases.txt"
# shellcheck disable=SC1091,SC2154 # the copy, made above; read_platform sets qemu_cpu
from_script=$(source "$work/cmake/platforms/read.sh" && read_platform linux-sparc64 12 &&
  echo "$qemu_cpu $c_library ${debian_packages[*]}")
printf 'ID=debian\nVERSION_ID="12"\n' >"$work/os-release"
from_cmake=$(SENTENCE_REPORT_OS_RELEASE="$work/os-release" \
  cmake -DTABLES="$work/cmake" -DPLATFORM=linux-sparc64 -P "$work/read.cmake" 2>&1)
if [[ $from_script == "TI-UltraSparc-I,-vis2 glibc g++-sparc64-linux-gnu qemu-user" &&
  $from_cmake == *"-- qemu-cpu: TI-UltraSparc-I,-vis2"* && $from_cmake == *"-- c-library: glibc"* &&
  $from_cmake == *"-- names: linux;"*";linux-sparc64"* ]]; then
  echo "ok: sparc64's qemu CPU, TI-UltraSparc-I,-vis2, reaches the scripts and CMake whole"
else
  echo "FAILED: sparc64's qemu CPU, TI-UltraSparc-I,-vis2: the scripts' reader gave '$from_script'," \
    "and CMake: $from_cmake"
  failed=1
fi
exit "$failed"
