#!/usr/bin/env bash
# How cmake/third-party.sh reads a link map into its record of others'
# code: a table of cases, each a map's lines, what dpkg-query answers, and
# the rows the record must have, or the error it must stop with. dpkg-query
# is a stand-in that answers from the case alone (fake_dpkg_query.sh).
#   bash third_party_record_test.sh <third-party.sh>
set -u
reader=$1
fake_dpkg_query="$(dirname "$0")/fake_dpkg_query.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build='/build/odd [1] folder'
tab=$'\t'


# A map as GNU ld writes one: the members it took, then the files it loaded.
map() {  # map <member line>... -- <loaded file>...
  echo "Archive member included to satisfy reference by file (symbol)"
  echo
  while (($#)) && [[ $1 != -- ]]; do
    echo "$1"
    echo "                              CMakeFiles/sentence-report.dir/main.cpp.o (puts)"
    shift
  done
  shift
  echo
  echo "Discarded input sections"
  echo
  echo " .note.GNU-stack 0x0000000000000000 0x0 /usr/lib/x86_64-linux-musl/crti.o"
  echo
  echo "Linker script and memory map"
  echo
  local file
  for file in "$@"; do echo "LOAD $file"; done
  echo "START GROUP"
  echo "END GROUP"
}

failed=0
# check <case> <expected: rows, or "error: <words it must say>"> [notices]:
# the record of $work/map with the answers of $work/answers; with notices,
# the notices made from it instead, which must stop with the error, and
# leave nothing in their folder.
check() {
  local name=$1 expected=$2 mode=${3:-record} got status
  if [[ $mode == notices ]]; then
    mkdir -p "$work/out"
    touch "$work/out/THIRD-PARTY-NOTICES.txt"
    got=$(FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query" \
      bash "$reader" notices "$work/map" "$build" "$work/sources" "$work/out" 2>&1)
    status=$?
    if [[ -n $(ls -A "$work/out") ]]; then
      echo "FAILED: $name: left $(ls -A "$work/out") behind"
      failed=1
    fi
  else
    got=$(FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query" \
      bash "$reader" record "$work/map" "$build" 2>&1)
    status=$?
  fi
  if [[ $expected == error:* ]]; then
    if ((status == 1)) && [[ $got == *"${expected#error: }"* ]]; then
      echo "ok: $name: stops, saying '${expected#error: }'"
      return
    fi
  elif ((status == 0)) && [[ $got == "$expected" ]]; then
    echo "ok: $name"
    return
  fi
  echo "FAILED: $name: status $status, and it printed:"
  printf '%s\n' "$got"
  echo "where it should print:"
  printf '%s\n' "$expected"
  failed=1
}

musl=/usr/lib/x86_64-linux-musl
answers_musl="search|$musl/libc.a|musl-dev:amd64: $musl/libc.a
search|$musl/crt1.o|musl-dev:amd64: $musl/crt1.o
show|musl-dev:amd64|musl${tab}1.2.3-1${tab}1.2.3-1$tab"

# 1. Members of a known archive, its referencer on a line of its own or
#    beside it; an object taken whole; archives and shared libraries that
#    the link only looked in are not held.
map "$musl/libc.a(puts.lo)" "$musl/libc.a(fwrite.lo)     $musl/libc.a(puts.lo) (fwrite)" -- \
  "$musl/crt1.o" "$musl/libc.a" /usr/lib/x86_64-linux-gnu/libc.so.6 \
  /usr/lib/x86_64-linux-gnu/libc.so >"$work/map"
echo "$answers_musl" >"$work/answers"
check "members of a known archive, and an object" \
  "musl${tab}1.2.3-1${tab}musl-dev:amd64${tab}$musl/crt1.o
musl${tab}1.2.3-1${tab}musl-dev:amd64${tab}$musl/libc.a(fwrite.lo)
musl${tab}1.2.3-1${tab}musl-dev:amd64${tab}$musl/libc.a(puts.lo)"

# 2. The program's own objects, relative to the build folder or below it,
#    are no one else's: dpkg-query is never asked (it knows nothing here).
map -- CMakeFiles/sentence-report.dir/main.cpp.o "$build/src/sentence-report-resources.o" \
  "$musl/crt1.o" >"$work/map"
echo "$answers_musl" >"$work/answers"
check "the program's own objects" "musl${tab}1.2.3-1${tab}musl-dev:amd64${tab}$musl/crt1.o"

# 3. A file of no package stops it, naming the file.
map -- "$musl/crt1.o" /opt/toolchain/lib/crtx.o >"$work/map"
echo "$answers_musl" >"$work/answers"
check "a file of no package" "error: /opt/toolchain/lib/crtx.o belongs to no Debian package"

# 4. The merged-/usr spelling: the link names /usr/lib, dpkg recorded /lib;
#    and a path through .. is the file it leads to.
map "/usr/lib/x86_64-linux-gnu/libc.a(printf.o)" -- \
  /usr/lib/gcc/x86_64-linux-gnu/12/../../../x86_64-linux-gnu/crt1.o >"$work/map"
cat >"$work/answers" <<EOF
search|/lib/x86_64-linux-gnu/libc.a|libc6-dev:amd64: /lib/x86_64-linux-gnu/libc.a
search|/lib/x86_64-linux-gnu/crt1.o|libc6-dev:amd64: /lib/x86_64-linux-gnu/crt1.o
show|libc6-dev:amd64|glibc${tab}2.36-9+deb12u15${tab}2.36-9+deb12u15$tab
EOF
check "the merged-/usr spelling" \
  "glibc${tab}2.36-9+deb12u15${tab}libc6-dev:amd64${tab}/usr/lib/x86_64-linux-gnu/crt1.o
glibc${tab}2.36-9+deb12u15${tab}libc6-dev:amd64${tab}/usr/lib/x86_64-linux-gnu/libc.a(printf.o)"

# 5. Cross toolchain packages: the source is the one their Built-Using
#    names, or of several, the one whose version theirs carries, whatever
#    the package is called (alpha's glibc is libc6.1).
cross=/usr/alpha-linux-gnu/lib
gcc_cross=/usr/lib/gcc-cross/alpha-linux-gnu/12
map -- "$cross/Scrt1.o" "$gcc_cross/crtbeginS.o" >"$work/map"
cat >"$work/answers" <<ANSWERS
search|$cross/Scrt1.o|libc6.1-dev-alpha-cross: $cross/Scrt1.o
search|$gcc_cross/crtbeginS.o|libgcc-12-dev-alpha-cross: $gcc_cross/crtbeginS.o
show|libc6.1-dev-alpha-cross|cross-toolchain-base-ports${tab}62${tab}2.36-8cross1${tab}binutils (= 2.40-2), linux (= 6.1.4-1), gcc-12 (= 12.2.0-14), glibc (= 2.36-8)
show|libgcc-12-dev-alpha-cross|gcc-12-cross-ports${tab}12${tab}12.2.0-13cross1${tab}gcc-12 (= 12.2.0-13)
ANSWERS
check "cross toolchain packages" \
  "gcc-12${tab}12.2.0-13${tab}libgcc-12-dev-alpha-cross${tab}$gcc_cross/crtbeginS.o
glibc${tab}2.36-8${tab}libc6.1-dev-alpha-cross${tab}$cross/Scrt1.o"

# 6. A file that is no map at all.
printf 'not a map\n' >"$work/map"
check "a file that is not a map" "error: is not a map that GNU ld wrote"

# 7. The notices: a source that the table does not name stops them,
#    naming the file, its package and its source; and so does a package
#    with no copyright file to give.
printf '# source offer\nmusl no\n' >"$work/sources"
map "/usr/lib/x86_64-linux-gnu/libz.a(crc32.o)" -- >"$work/map"
cat >"$work/answers" <<EOF
search|/usr/lib/x86_64-linux-gnu/libz.a|zlib1g-dev:amd64: /usr/lib/x86_64-linux-gnu/libz.a
show|zlib1g-dev:amd64|zlib${tab}1:1.2.13.dfsg-1${tab}1:1.2.13.dfsg-1$tab
EOF
check "a source that no row names" "error: /usr/lib/x86_64-linux-gnu/libz.a(crc32.o), which the link \
took, is of the package zlib1g-dev:amd64, built from the source package zlib (version \
1:1.2.13.dfsg-1), which $work/sources does not name" notices
map -- "$musl/crt1.o" >"$work/map"
cat >"$work/answers" <<EOF
search|$musl/crt1.o|sentence-report-no-such-package: $musl/crt1.o
show|sentence-report-no-such-package|musl${tab}1.2.3-1${tab}1.2.3-1$tab
EOF
check "a package with no copyright file" "error: the package sentence-report-no-such-package, of \
musl, has no copyright file" notices

# 8. A program linked against the shared C library depends on the
#    package that the shlibs of the library's own package names for it,
#    without its architecture: libc6.1 on alpha, never a name made up. A
#    program that needs a library of another package stops it. Each is a
#    program of this machine's, linked with a map.
# depends_of <case> <expected> <gcc option>...: the Depends of a program so linked.
depends_of() {
  local name=$1 expected=$2 got status
  shift 2
  printf 'int main(void) { return 0; }\n' >"$work/program.c"
  if ! (cd "$work" && gcc "$@" -Wl,-Map=program.map -o program program.c); then
    echo "FAILED: $name: gcc cannot link a program here"
    failed=1
    return
  fi
  got=$(FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query" \
    bash "$reader" depends "$work/program.map" "$work/program" readelf 2>&1)
  status=$?
  if [[ ($expected == error:* && $status == 1 && $got == *"${expected#error: }"*) ||
    ($status == 0 && $got == "$expected") ]]; then
    echo "ok: $name: $got"
  else
    echo "FAILED: $name: status $status, and it printed '$got', not '$expected'"
    failed=1
  fi
}
libc=$(realpath "$(gcc -print-file-name=libc.so.6)")
libm=$(realpath "$(gcc -print-file-name=libm.so.6)")
cat >"$work/answers" <<ANSWERS
search|$libc|libc6.1-stand-in:alpha: $libc
search|$libm|libm-stand-in:alpha: $libm
control|libc6.1-stand-in:alpha shlibs|libBrokenLocale 1 libc6.1:alpha (>= 2.36)
control|libc6.1-stand-in:alpha shlibs|libc 6 libc6.1:alpha (>= 2.36)
control|libm-stand-in:alpha shlibs|libm 6 libm-elsewhere:alpha (>= 2.36)
ANSWERS
# Every program that glibc 2.34 or later links needs its GLIBC_2.34.
depends_of "the C library's package, as its shlibs name it" "libc6.1 (>= 2.34)"
depends_of "a library of another package" \
  "error: needs libraries of two packages, libm-elsewhere and libc6.1 (libc.so.6)" \
  -Wl,--no-as-needed -lm

exit "$failed"
