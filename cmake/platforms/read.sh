#!/usr/bin/env bash
# The one reader of the platform tables of this folder: CMake runs it
# (cmake/platforms.cmake), and the scripts source it. It checks every
# table whole on each reading, so that a malformed row stops every reader
# with the same message, naming the file and the line.
#
# A table is a header line of column names, then a row a line, its cells
# parted by any run of spaces or tabs; a cell holds no space and any
# other character, and - stands for none. # begins a comment. Each table
# is one relation, with the facts of its rows:
#   cpus.txt         the Linux CPUs: architecture, triplet, system-processor, file-cpu, format
#   emulators.txt    what runs each Linux CPU's programs here: qemu-user, cpu
#   baselines.txt    what each Linux CPU's program is compiled for, as gcc records it
#   windows.txt      the Windows platforms: cpu, triplet, system-processor, format, wine, prefix
#   releases.txt     which Debian release builds each platform, with which C library
#   reprotested.txt  the platforms that reprotest rebuilds
#
# Run as a program:
#   bash read.sh names                  every platform, a line each, in the tables' order
#   bash read.sh facts <platform> [<release>]
#                                       the platform's facts, a line each, <fact>=<value>
#                                       (below), those of a release for that release
#   bash read.sh releases               every Debian release that builds a platform
#   bash read.sh release                this machine's Debian release, or nothing where
#                                       /etc/os-release names none
#   bash read.sh built-release          the same, where a platform is built on it; otherwise
#                                       it says why not, and fails
#   bash read.sh reprotested            the platforms that reprotest rebuilds
# Sourced, it gives those as functions: platform_names, platform_releases,
# this_release, built_release, reprotested_platforms, and read_platform <platform>
# [<release>], which sets a shell variable for each fact, its name with -
# as _ (a list fact an array).
#
# The facts, every one given for every platform, empty where it has none;
# a list fact as <fact>[]=, then <fact>[]=<value> a value:
#   platform          linux for the CPU that runs its programs itself,
#                     linux-<architecture> for another, windows-<cpu>
#   kind              linux or windows
#   group             the group of .ci/packages its packages serve: build
#                     for this machine's own, cross for another CPU,
#                     windows for Windows
#   architecture      Debian's name for the CPU (Linux)
#   triplet, system-processor, file-cpu, format
#                     as cpus.txt and windows.txt say
#   compiler          the Debian package of its compilers: g++ for this
#                     machine's own, g++-<triplet> for another CPU,
#                     g++-mingw-w64-<the triplet's CPU, _ as -> for Windows
#   binutils          that of their binutils, binutils with the same suffix
#   emulator          what runs its programs here: qemu-<cpu>, wine, or none
#   emulator-package  its Debian package: qemu-user, or the wine of windows.txt
#   qemu-cpu          what qemu emulates (Linux)
#   wine-prefix       the kind of prefix wine runs it in (Windows)
#   baseline          the target options gcc records (Linux; a list)
#   releases          the Debian releases that build it (a list)
#   c-library         the C library it links on the release given: musl,
#                     glibc or msvcrt; none where the release does not build it
#   debian-packages   the Debian packages it needs there: its compiler, its
#                     emulator's and, where it links musl, musl's (musl-tools
#                     for this machine's own, musl-dev:<architecture> for
#                     another); none where the release does not build it (a list)

_platform_tables="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# _platform_facts <what> [<platform> [<release>]]: the awk that reads and
# checks every table, then prints what was asked.
_platform_facts() {
  LC_ALL=C awk -v what="$1" -v wanted="${2:-}" -v release="${3:-}" -v folder="$_platform_tables" '
    function fail(message) { print message > "/dev/stderr"; exit 1 }
    # read(<table>, <the columns it must have>): its rows into cell[table, row, column].
    function read(table, columns,    path, line, number, count, i, names, fields) {
      path = folder "/" table
      rows[table] = 0
      while ((getline line < path) > 0) {
        number++
        sub(/#.*/, "", line)
        count = split(line, fields)
        if (count == 0) continue
        if (!(table in header)) {
          header[table] = count
          for (i = 1; i <= count; i++) names[i] = fields[i]
          if (line_of(fields, count) != columns)
            fail("cmake/platforms/" table ", line " number ": the columns are " line_of(fields, count) \
                 ", not " columns)
          continue
        }
        if (count != header[table])
          fail("cmake/platforms/" table ", line " number ": " count " cells, not " header[table] \
               " (" columns "): " line_of(fields, count))
        rows[table]++
        for (i = 1; i <= count; i++) cell[table, rows[table], names[i]] = fields[i]
        where[table, rows[table]] = "cmake/platforms/" table ", line " number
      }
      if (number == 0) fail("cmake/platforms/" table " cannot be read, or is empty")
      close(path)
    }
    function line_of(fields, count,    i, text) {
      text = fields[1]
      for (i = 2; i <= count; i++) text = text " " fields[i]
      return text
    }
    # key(<table>, <column>): each row of the table by its key; no key twice.
    function key(table, column,    r, k) {
      for (r = 1; r <= rows[table]; r++) {
        k = cell[table, r, column]
        if ((table, k) in row_of) fail(where[table, r] ": " column " " k " has a row already")
        row_of[table, k] = r
      }
    }
    function none(value) { return value == "-" ? "" : value }
    function fact(p, name, value) { facts[p, name] = value }
    function add(p, name, value) { facts[p, name] = (facts[p, name] == "" ? "" : facts[p, name] "\n") value }
    BEGIN {
      read("cpus.txt", "architecture triplet system-processor file-cpu format")
      read("emulators.txt", "architecture qemu-user cpu")
      read("baselines.txt", "architecture recorded")
      read("windows.txt", "cpu triplet system-processor format wine prefix")
      read("releases.txt", "platform release c-library")
      read("reprotested.txt", "platform")
      key("cpus.txt", "architecture"); key("emulators.txt", "architecture")
      key("baselines.txt", "architecture"); key("windows.txt", "cpu")
      for (r = 1; r <= rows["emulators.txt"]; r++)
        if (!(("cpus.txt", cell["emulators.txt", r, "architecture"]) in row_of))
          fail(where["emulators.txt", r] ": " cell["emulators.txt", r, "architecture"] " is no CPU of cpus.txt")
      for (r = 1; r <= rows["baselines.txt"]; r++)
        if (!(("cpus.txt", cell["baselines.txt", r, "architecture"]) in row_of))
          fail(where["baselines.txt", r] ": " cell["baselines.txt", r, "architecture"] " is no CPU of cpus.txt")

      count = 0
      natives = 0
      for (r = 1; r <= rows["cpus.txt"]; r++) {
        a = cell["cpus.txt", r, "architecture"]
        if (!(("emulators.txt", a) in row_of)) fail(where["cpus.txt", r] ": " a " has no row in emulators.txt")
        if (!(("baselines.txt", a) in row_of)) fail(where["cpus.txt", r] ": " a " has no row in baselines.txt")
        e = row_of["emulators.txt", a]
        emulator = none(cell["emulators.txt", e, "qemu-user"])
        p = emulator == "" ? "linux" : "linux-" a
        if (emulator == "") natives++
        if (natives > 1) fail(where["emulators.txt", e] ": a second CPU that runs its programs itself; only one can")
        platforms[++count] = p
        triplet = cell["cpus.txt", r, "triplet"]
        fact(p, "kind", "linux"); fact(p, "group", emulator == "" ? "build" : "cross")
        fact(p, "architecture", a); fact(p, "triplet", triplet)
        fact(p, "system-processor", cell["cpus.txt", r, "system-processor"])
        fact(p, "file-cpu", cell["cpus.txt", r, "file-cpu"]); fact(p, "format", cell["cpus.txt", r, "format"])
        suffix = emulator == "" ? "" : "-" triplet
        fact(p, "compiler", "g++" suffix); fact(p, "binutils", "binutils" suffix)
        fact(p, "emulator", emulator); fact(p, "emulator-package", emulator == "" ? "" : "qemu-user")
        fact(p, "qemu-cpu", none(cell["emulators.txt", e, "cpu"]))
        if (emulator != "" && facts[p, "qemu-cpu"] == "") fail(where["emulators.txt", e] ": " a " names no cpu for " emulator)
        n = split(none(cell["baselines.txt", row_of["baselines.txt", a], "recorded"]), options, ",")
        for (i = 1; i <= n; i++) add(p, "baseline", options[i])
      }
      if (natives == 0) fail("cmake/platforms/emulators.txt: no CPU runs its programs itself (qemu-user -)")
      for (r = 1; r <= rows["windows.txt"]; r++) {
        c = cell["windows.txt", r, "cpu"]
        p = "windows-" c
        platforms[++count] = p
        triplet = cell["windows.txt", r, "triplet"]
        machine = triplet
        sub(/-.*/, "", machine)
        gsub(/_/, "-", machine)
        fact(p, "kind", "windows"); fact(p, "group", "windows"); fact(p, "architecture", "")
        fact(p, "triplet", triplet); fact(p, "system-processor", cell["windows.txt", r, "system-processor"])
        fact(p, "file-cpu", c); fact(p, "format", cell["windows.txt", r, "format"])
        fact(p, "compiler", "g++-mingw-w64-" machine); fact(p, "binutils", "binutils-mingw-w64-" machine)
        fact(p, "emulator", "wine"); fact(p, "emulator-package", cell["windows.txt", r, "wine"])
        fact(p, "qemu-cpu", ""); fact(p, "wine-prefix", cell["windows.txt", r, "prefix"])
      }
      for (i = 1; i <= count; i++) known[platforms[i]] = 1

      for (r = 1; r <= rows["releases.txt"]; r++) {
        p = cell["releases.txt", r, "platform"]
        v = cell["releases.txt", r, "release"]
        library = cell["releases.txt", r, "c-library"]
        if (!(p in known)) fail(where["releases.txt", r] ": " p " is no platform of the tables")
        if (v !~ /^[0-9]+$/) fail(where["releases.txt", r] ": the release " v " is not a Debian release number")
        if ((p, v) in c_library) fail(where["releases.txt", r] ": " p " on Debian " v " has a row already")
        if (facts[p, "kind"] == "windows" ? library != "msvcrt" : library !~ /^(musl|glibc)$/)
          fail(where["releases.txt", r] ": " p " cannot link " library \
               (facts[p, "kind"] == "windows" ? " (Windows: msvcrt)" : " (Linux: musl or glibc)"))
        c_library[p, v] = library
        add(p, "releases", v)
        built[v] = 1
      }
      for (r = 1; r <= rows["reprotested.txt"]; r++)
        if (!(cell["reprotested.txt", r, "platform"] in known))
          fail(where["reprotested.txt", r] ": " cell["reprotested.txt", r, "platform"] " is no platform of the tables")

      if (what == "names") {
        for (i = 1; i <= count; i++) print platforms[i]
      } else if (what == "releases") {
        for (v in built) print v
      } else if (what == "reprotested") {
        for (r = 1; r <= rows["reprotested.txt"]; r++) print cell["reprotested.txt", r, "platform"]
      } else if (what == "facts") {
        if (!(wanted in known)) {
          names = platforms[1]
          for (i = 2; i <= count; i++) names = names ", " platforms[i]
          fail("cmake/platforms: no platform " wanted "; the platforms are " names)
        }
        p = wanted
        library = ((p, release) in c_library) ? c_library[p, release] : ""
        fact(p, "c-library", library)
        if (library != "") {
          add(p, "debian-packages", facts[p, "compiler"])
          if (facts[p, "emulator-package"] != "") add(p, "debian-packages", facts[p, "emulator-package"])
          if (library == "musl") add(p, "debian-packages", facts[p, "group"] == "build" ? "musl-tools" : "musl-dev:" facts[p, "architecture"])
        }
        print "platform=" p
        n = split("kind group architecture triplet system-processor file-cpu format compiler binutils " \
                  "emulator emulator-package qemu-cpu wine-prefix c-library", order, " ")
        for (i = 1; i <= n; i++) print order[i] "=" facts[p, order[i]]
        n = split("baseline releases debian-packages", order, " ")
        for (i = 1; i <= n; i++) {
          print order[i] "[]="
          m = split(facts[p, order[i]], values, "\n")
          for (j = 1; j <= m; j++) print order[i] "[]=" values[j]
        }
      }
    }'
}

# This machine's Debian release, from /etc/os-release: nothing where it
# names none (another system, or sid, which has no VERSION_ID).
this_release() {
  (
    # shellcheck disable=SC1091 # the machine's own file
    [[ -r /etc/os-release ]] && source /etc/os-release
    [[ ${ID:-} == debian ]] && echo "${VERSION_ID:-}"
  ) || true
}

built_release() {
  local release built
  release=$(this_release)
  if [[ -z $release ]]; then
    echo "$(basename "$0"): /etc/os-release names no Debian release, which the platform tables need" >&2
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

# The variables that read_platform sets, one a fact, named here for the
# scripts that read them.
# shellcheck disable=SC2034 # set for the scripts that source this
{
  platform="" kind="" group="" architecture="" triplet="" system_processor="" file_cpu="" format=""
  compiler="" binutils="" emulator="" emulator_package="" qemu_cpu="" wine_prefix="" c_library=""
  baseline=() releases=() debian_packages=()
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
    releases) platform_releases ;;
    release) this_release ;;
    built-release) built_release ;;
    reprotested) _platform_facts reprotested ;;
    *) echo "usage: read.sh names | facts <platform> [<release>] | releases | release | built-release |" \
      "reprotested" >&2
      exit 2 ;;
  esac
fi
