# shellcheck shell=bash
# Sourced by the scripts that read cmake/platforms.txt, the table of every
# platform sentence-report is built for, which says what each column
# holds; CMake reads it through cmake/platforms.cmake.
#
#   platform_rows          every row, in the table's order, a line each,
#                          its columns parted by one space; a row with
#                          another number of columns stops the script,
#                          naming it
#   read_platform <row>    sets platform, debian, triplet, processor,
#                          machine, format, compiler, emulator,
#                          emulator_package, model, baseline, releases and
#                          libc to the row's columns, as the table has them
#   debian_release         this machine's Debian release (12, 13); where
#                          /etc/os-release names none, it says so and fails
#   platform_release       the same, where some row names it; where none
#                          does, it says so and fails
#   libc_on <release>      the C library the row read last links on the
#                          release, or nothing where it does not name it
#   on_release <release>   whether the row read last names the release
#   platform_packages <release>
#                          the Debian packages the row read last needs on
#                          the release, a line each: its compiler, its
#                          emulator's and, where it links musl, musl's
#                          (musl-tools for this machine's own platform,
#                          musl-dev:<debian> for another)
#   platform_group         the group of .ci/packages its packages serve:
#                          build for this machine's own platform, cross for
#                          another CPU, windows for Windows

platform_table="$(dirname "${BASH_SOURCE[0]}")/../cmake/platforms.txt"
platform_columns=13

platform_rows() {
  local line number=0 fields
  while IFS= read -r line; do
    number=$((number + 1))
    line=${line%%#*}
    read -ra fields <<<"$line"
    ((${#fields[@]} == 0)) && continue
    if ((${#fields[@]} != platform_columns)); then
      echo "cmake/platforms.txt, line $number: ${#fields[@]} columns, not $platform_columns: $line" >&2
      exit 1
    fi
    echo "${fields[*]}"
  done <"$platform_table"
}

read_platform() {
  # shellcheck disable=SC2034 # each script reads the columns it needs
  read -r platform debian triplet processor machine format compiler emulator emulator_package \
    model baseline releases libc <<<"$1"
}

debian_release() {
  local release
  release=$(
    # shellcheck disable=SC1091 # the machine's own file
    [[ -r /etc/os-release ]] && source /etc/os-release
    [[ ${ID:-} == debian ]] && echo "${VERSION_ID:-}"
  ) || true
  if [[ -z $release ]]; then
    echo "$(basename "$0"): /etc/os-release names no Debian release, which cmake/platforms.txt needs" >&2
    return 1
  fi
  echo "$release"
}

platform_release() {
  local release named=""
  release=$(debian_release) || return 1
  named=$(platform_rows | while read -r row; do
    read_platform "$row"
    echo "${releases//,/ }"
  done | tr ' ' '\n' | sort -un | paste -s -d ' ') || return 1
  if [[ " $named " != *" $release "* ]]; then
    echo "$(basename "$0"): no row of cmake/platforms.txt names Debian $release;" \
      "the releases it names are ${named// /, }" >&2
    return 1
  fi
  echo "$release"
}

libc_on() {
  local wanted=$1 release libraries index=0
  IFS=, read -ra libraries <<<"$libc"
  for release in ${releases//,/ }; do
    if [[ $release == "$wanted" ]]; then
      echo "${libraries[index]}"
      return
    fi
    index=$((index + 1))
  done
}

on_release() { [[ ,$releases, == *",$1,"* ]]; }

platform_packages() {
  echo "$compiler"
  [[ $emulator_package == - ]] || echo "$emulator_package"
  if [[ $(libc_on "$1") == musl && $emulator == - ]]; then
    echo musl-tools
  elif [[ $(libc_on "$1") == musl ]]; then
    echo "musl-dev:$debian"
  fi
}

platform_group() {
  case $emulator in
    -) echo build ;;
    wine) echo windows ;;
    *) echo cross ;;
  esac
}
