#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The one reader of the platform tables of this folder, with read.awk,
# which it runs: CMake runs it (cmake/platforms.cmake), and the scripts
# source it. It checks every table whole on each reading, so that a
# malformed row or a value its column cannot hold stops every reader with
# the same message, naming the file and the line. What Debian knows of a
# CPU it asks of dpkg-architecture (Debian: dpkg-dev), never of a table.
#
# A table is a header line of column names, then a row a line, its cells
# parted by any run of spaces or tabs; a cell holds no space and any
# other character, and - stands for none. # begins a comment. Each table
# is one relation, with the facts of its rows:
#   cpus.txt         the Linux CPUs: architecture, file-cpu, system-processor, qemu-user, format,
#                    debian
#   windows.txt      the Windows platforms: cpu, triplet, system-processor, format, wine, prefix
#   releases.txt     which Debian release builds each platform, with which C library, on
#                    which qemu CPU, for which baseline
#   reprotested.txt  the platforms that reprotest rebuilds
#
# Run as a program:
#   bash read.sh names                  this machine's platforms, a line each, in the tables' order
#   bash read.sh facts <platform> [<release>]
#                                       the platform's facts, a line each, <fact>=<value>
#                                       (below), those of a release for that release
#   bash read.sh presets                the platforms that have a preset, the same on every
#                                       machine: linux, linux-<architecture> for every CPU
#                                       (this machine's own included), windows-<cpu>
#   bash read.sh preset <platform>      what its preset says of it, the same on every machine:
#                                       kind, architecture, file-cpu, emulator, wine-prefix
#   bash read.sh releases               every Debian release that builds a platform
#   bash read.sh release                this machine's Debian release, or nothing where
#                                       /etc/os-release names none (the tests give
#                                       another file as SENTENCE_REPORT_OS_RELEASE)
#   bash read.sh built-release          the same, where a platform is built on it; otherwise
#                                       it says why not, and fails
#   bash read.sh reprotested            the platforms that reprotest rebuilds
# Sourced, it gives those as functions: platform_names, platform_releases,
# this_release, built_release, reprotested_platforms, preset_platforms,
# and read_platform <platform> [<release>], which sets a shell variable
# for each fact, its name with - as _ (a list fact an array).
#
# The platforms: linux for this machine's own CPU, as dpkg-architecture
# -qDEB_BUILD_ARCH names it (which DEB_BUILD_ARCH in the environment
# overrides, as it does for dpkg), linux-<architecture> for each other CPU
# of cpus.txt, and windows-<cpu> for each row of windows.txt. The tables
# name a Linux platform linux-<architecture> whatever the machine.
#
# The facts, every one given for every platform, empty where it has none;
# a list fact as <fact>[]=, then <fact>[]=<value> a value:
#   platform          linux, linux-<architecture> or windows-<cpu>
#   kind              linux or windows
#   group             the group of .ci/packages its packages serve: build
#                     for this machine's own, cross for another CPU,
#                     windows for Windows
#   architecture      Debian's name for the CPU (Linux)
#   triplet           the GNU triplet of its compilers: dpkg-architecture's
#                     DEB_HOST_GNU_TYPE (Linux), as windows.txt says (Windows)
#   bits              32 or 64, as dpkg-architecture says (Linux)
#   system-processor  as the tables say; for Linux where cpus.txt names
#                     none, dpkg-architecture's DEB_HOST_GNU_CPU
#   file-cpu, format  as cpus.txt and windows.txt say
#   compiler          the Debian package of its compilers: g++ for this
#                     machine's own, g++-<triplet, _ as -> for another
#                     CPU, g++-mingw-w64-<the triplet's CPU, _ as -> for
#                     Windows
#   binutils          that of their binutils, binutils with the same suffix
#   emulator          what runs its programs here: qemu-<cpu>, wine, or none
#   emulator-package  its Debian package: qemu-user, or the wine of windows.txt
#   qemu-cpu          what qemu emulates for it on the release given, where
#                     it is not the machine's own CPU (Linux)
#   wine-prefix       the kind of prefix wine runs it in (Windows)
#   c-library         the C library it links on the release given: musl,
#                     glibc or msvcrt; none where the release does not build it
#   baseline          the target options gcc records on the release given
#                     (Linux; a list)
#   releases          the Debian releases that build it (a list)
#   debian-packages   the Debian packages it needs there: its compiler, its
#                     emulator's and, where it links musl, musl's (musl-tools
#                     for this machine's own, musl-dev:<architecture> for
#                     another); none where the release does not build it (a list)
#   debian-releases   the Debian releases whose archive has its architecture,
#                     as cpus.txt says (Linux; a list)
#   debian-port       yes where its architecture is one of Debian's ports (Linux)

_platform_tables="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# _platform_facts <what> [<platform> [<release>]]: what read.awk gives
# for it. read.awk reads and checks every table. It is given what
# dpkg-architecture says: this machine's own CPU, Debian's architectures
# of GNU/Linux, and, for a Linux platform, the facts of its CPU.
# dpkg-architecture warns where a CPU's triplet differs from what the C
# compiler of CC builds for. What Debian knows of an architecture depends
# on no compiler, so it is asked with a CC that names none (false).
_platform_facts() {
  local build architectures host="" architecture=""
  if ! command -v dpkg-architecture >/dev/null; then
    echo "cmake/platforms: dpkg-architecture was not found; the platform tables are read with" \
      "what it says of each CPU (Debian: dpkg-dev)" >&2
    return 1
  fi
  build=$(dpkg-architecture --query DEB_BUILD_ARCH) || return 1
  architectures=$(dpkg-architecture --list-known --match-wildcard gnu-linux-any | paste -s -d ' ') ||
    return 1
  if [[ $1 == facts ]]; then
    case ${2:-} in
      linux) architecture=$build ;;
      linux-*) architecture=${2#linux-} ;;
    esac
  fi
  if [[ -n $architecture && " $architectures " == *" $architecture "* ]]; then
    host=$(CC=false dpkg-architecture --force --host-arch "$architecture" --list) || return 1
  fi
  BUILD_ARCHITECTURE=$build DEBIAN_ARCHITECTURES=$architectures HOST_FACTS=$host \
    LC_ALL=C awk -v what="$1" -v wanted="${2:-}" -v release="${3:-}" -v folder="$_platform_tables" \
    -f "$_platform_tables/read.awk"
}

# This machine's Debian release, from /etc/os-release: nothing where it
# names none (another system, or sid, which has no VERSION_ID).
_os_release=${SENTENCE_REPORT_OS_RELEASE:-/etc/os-release}
this_release() {
  (
    # shellcheck disable=SC1090 # the machine's own file
    [[ -r $_os_release ]] && source "$_os_release"
    [[ ${ID:-} == debian ]] && echo "${VERSION_ID:-}"
  ) || true
}

built_release() {
  local release built
  release=$(this_release)
  if [[ -z $release ]]; then
    echo "$(basename "$0"): $_os_release names no Debian release, which the platform tables need" >&2
    return 1
  fi
  built=$(platform_releases | paste -s -d ' ') || return 1
  if [[ " $built " != *" $release "* ]]; then
    echo "$(basename "$0"): no platform of cmake/platforms/releases.txt is built on Debian $release;" \
      "the releases it names are ${built// /, }" >&2
    return 1
  fi
  echo "$release"
}

platform_names() { _platform_facts names; }
platform_releases() { _platform_facts releases | sort -n; }
reprotested_platforms() { _platform_facts reprotested; }
preset_platforms() { _platform_facts presets; }

# The variables that read_platform sets, one a fact, named here for the
# scripts that read them.
# shellcheck disable=SC2034 # set for the scripts that source this
{
  platform="" kind="" group="" architecture="" triplet="" bits="" system_processor="" file_cpu=""
  format="" compiler="" binutils="" emulator="" emulator_package="" qemu_cpu="" wine_prefix=""
  c_library="" debian_port="" baseline=() releases=() debian_packages=() debian_releases=()
}

read_platform() {
  local facts line name value
  facts=$(_platform_facts facts "$1" "${2:-}") || return 1
  while IFS= read -r line; do
    name=${line%%=*} value=${line#*=}
    name=${name//-/_}
    if [[ $name != *"[]" ]]; then
      declare -g "$name=$value"
    else
      declare -ga "${name%"[]"}"
      local -n _read_platform_list=${name%"[]"}
      if [[ -z $value ]]; then _read_platform_list=(); else _read_platform_list+=("$value"); fi
      unset -n _read_platform_list
    fi
  done <<<"$facts"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  case ${1:-} in
    names) _platform_facts names ;;
    facts) (($# >= 2)) || { echo "usage: read.sh facts <platform> [<release>]" >&2; exit 2; }
      _platform_facts facts "$2" "${3:-}" ;;
    presets) _platform_facts presets ;;
    preset) (($# == 2)) || { echo "usage: read.sh preset <platform>" >&2; exit 2; }
      _platform_facts preset "$2" ;;
    releases) platform_releases ;;
    release) this_release ;;
    built-release) built_release ;;
    reprotested) _platform_facts reprotested ;;
    *) echo "usage: read.sh names | facts <platform> [<release>] | presets | preset <platform> |" \
      "releases | release | built-release | reprotested" >&2
      exit 2 ;;
  esac
fi
