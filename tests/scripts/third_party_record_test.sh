#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# How cmake/third-party.py reads a link map into its record of others'
# code, and what it makes of the record. Each case is a map's lines, what
# dpkg-query answers, and the rows the record must have, or the error it
# must stop with. Then come the notices and the copyright file made of a
# record, and the parts of a copyright file that cover the code held.
# Last is the .deb's Depends of a program linked against the shared C
# library. The dpkg-query it runs is a stand-in that answers from the case
# alone (fake_dpkg_query.sh). The cases that need an object, an archive
# or a program make it with this machine's gcc.
#   bash third_party_record_test.sh <python3> <third-party.py> <LICENSE>
set -u
python=$1 reader=$2 licence=$3
# python3 reads no setting of the user's, and leaves no compiled module
# in the source tree, as the build runs it.
run_reader() { "$python" -B -E -s "$reader" "$@"; }
fake_dpkg_query="$(dirname "$0")/../harness/fake_dpkg_query.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build='/build/odd [1] folder'
tab=$'\t'

# A map as GNU ld writes one: the members it took, each with the object
# and the symbol that needed it (puts, or the one after = ), then the
# files it loaded.
map() {  # map <member>[=<symbol>]... -- <loaded file>...
  echo "Archive member included to satisfy reference by file (symbol)"
  echo
  while (($#)) && [[ $1 != -- ]]; do
    echo "${1%%=*}"
    [[ $1 == *=* ]] && symbol=${1#*=} || symbol=puts
    echo "                              CMakeFiles/sentence-report.dir/main.cpp.o ($symbol)"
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
# the notices made from it instead, by the tables $work/sources and
# $work/licences, which must stop with the error, and leave nothing in
# their folder.
check() {
  local name=$1 expected=$2 mode=${3:-record} got status
  if [[ $mode == notices ]]; then
    mkdir -p "$work/out"
    touch "$work/out/THIRD-PARTY-NOTICES.txt"
    got=$(FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query" run_reader notices "$work/map" \
      "$build" "$work/sources" "$work/licences" "$licence" "$work/out" objdump 2>&1)
    status=$?
    if [[ -n $(ls -A "$work/out") ]]; then
      echo "FAILED: $name: left $(ls -A "$work/out") behind"
      failed=1
    fi
  else
    got=$(FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query" \
      run_reader record "$work/map" "$build" objdump 2>&1)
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
show|musl-dev:amd64|musl${tab}1.2.3-1${tab}1.2.3-1$tab
version|musl-dev:amd64|1.2.3-1${tab}amd64"
in_musl="musl${tab}1.2.3-1${tab}musl-dev:amd64${tab}1.2.3-1${tab}amd64${tab}musl${tab}1.2.3-1"

# 1. Members of a known archive, its referencer on a line of its own or
#    beside it; an object taken whole; archives and shared libraries that
#    the link only looked in are not held.
map "$musl/libc.a(puts.lo)" "$musl/libc.a(fwrite.lo)     $musl/libc.a(puts.lo) (fwrite)" -- \
  "$musl/crt1.o" "$musl/libc.a" /usr/lib/x86_64-linux-gnu/libc.so.6 \
  /usr/lib/x86_64-linux-gnu/libc.so >"$work/map"
echo "$answers_musl" >"$work/answers"
check "members of a known archive, and an object" \
  "$in_musl$tab$musl/crt1.o
$in_musl$tab$musl/libc.a(fwrite.lo)
$in_musl$tab$musl/libc.a(puts.lo)"

# 2. The program's own objects, relative to the build folder or below it,
#    are no one else's: dpkg-query is never asked (it knows nothing here).
map -- CMakeFiles/sentence-report.dir/main.cpp.o "$build/src/sentence-report-resources.o" \
  "$musl/crt1.o" >"$work/map"
echo "$answers_musl" >"$work/answers"
check "the program's own objects" "$in_musl$tab$musl/crt1.o"

# 3. A file of no package stops it, naming the file.
map -- "$musl/crt1.o" /opt/toolchain/lib/crtx.o >"$work/map"
echo "$answers_musl" >"$work/answers"
check "a file of no package" "error: /opt/toolchain/lib/crtx.o belongs to no Debian package"

# 4. The merged-/usr spelling: the link names /usr/lib, dpkg recorded /lib;
#    and a path through .. is the file it leads to.
map "/usr/lib/x86_64-linux-gnu/libc.a(printf.o)" -- \
  /usr/lib/gcc/x86_64-linux-gnu/12/../../../x86_64-linux-gnu/crt1.o >"$work/map"
glibc="glibc${tab}2.36-9+deb12u15${tab}libc6-dev:amd64${tab}2.36-9+deb12u15${tab}amd64${tab}glibc${tab}2.36-9+deb12u15"
cat >"$work/answers" <<ANSWERS
search|/lib/x86_64-linux-gnu/libc.a|libc6-dev:amd64: /lib/x86_64-linux-gnu/libc.a
search|/lib/x86_64-linux-gnu/crt1.o|libc6-dev:amd64: /lib/x86_64-linux-gnu/crt1.o
show|libc6-dev:amd64|glibc${tab}2.36-9+deb12u15${tab}2.36-9+deb12u15$tab
version|libc6-dev:amd64|2.36-9+deb12u15${tab}amd64
ANSWERS
check "the merged-/usr spelling" "$glibc$tab/usr/lib/x86_64-linux-gnu/crt1.o
$glibc$tab/usr/lib/x86_64-linux-gnu/libc.a(printf.o)"

# 5. Cross toolchain packages: the source is the one their Built-Using
#    names, or of several, the one whose version theirs carries, whatever
#    the package is called (alpha's glibc is libc6.1); their own source
#    package is recorded beside it.
cross=/usr/alpha-linux-gnu/lib
gcc_cross=/usr/lib/gcc-cross/alpha-linux-gnu/12
map -- "$cross/Scrt1.o" "$gcc_cross/crtbeginS.o" >"$work/map"
cat >"$work/answers" <<ANSWERS
search|$cross/Scrt1.o|libc6.1-dev-alpha-cross: $cross/Scrt1.o
search|$gcc_cross/crtbeginS.o|libgcc-12-dev-alpha-cross: $gcc_cross/crtbeginS.o
show|libc6.1-dev-alpha-cross|cross-toolchain-base-ports${tab}62${tab}2.36-8cross1${tab}binutils (= 2.40-2), linux (= 6.1.4-1), gcc-12 (= 12.2.0-14), glibc (= 2.36-8)
show|libgcc-12-dev-alpha-cross|gcc-12-cross-ports${tab}12${tab}12.2.0-13cross1${tab}gcc-12 (= 12.2.0-13)
version|libc6.1-dev-alpha-cross|2.36-8cross1${tab}all
version|libgcc-12-dev-alpha-cross|12.2.0-13cross1${tab}all
ANSWERS
check "cross toolchain packages" \
  "gcc-12${tab}12.2.0-13${tab}libgcc-12-dev-alpha-cross${tab}12.2.0-13cross1${tab}all${tab}gcc-12-cross-ports${tab}12$tab$gcc_cross/crtbeginS.o
glibc${tab}2.36-8${tab}libc6.1-dev-alpha-cross${tab}2.36-8cross1${tab}all${tab}cross-toolchain-base-ports${tab}62$tab$cross/Scrt1.o"

# 6. A file that is no map at all.
printf 'not a map\n' >"$work/map"
check "a file that is not a map" "error: is not a map that GNU ld wrote"

# 7. Two members of one name, as musl's libc.a has two free.lo, stay two:
#    the one that defines the symbol the link took it for is found in the
#    archive, and the second of that name is free.o#2, as `ar xN 2` counts.
mkdir -p "$work/first" "$work/second" "$work/lib"
echo 'int first_free(void) { return 1; }' >"$work/first/free.c"
echo 'int second_free(void) { return 2; }' >"$work/second/free.c"
if gcc -c "$work/first/free.c" -o "$work/first/free.o" &&
  gcc -c "$work/second/free.c" -o "$work/second/free.o" &&
  ar qc "$work/lib/libtwo.a" "$work/first/free.o" "$work/second/free.o"; then
  map "$work/lib/libtwo.a(free.o)=second_free" "$work/lib/libtwo.a(free.o)=first_free" -- >"$work/map"
  cat >"$work/answers" <<ANSWERS
search|$work/lib/libtwo.a|libtwo-dev:amd64: $work/lib/libtwo.a
show|libtwo-dev:amd64|two${tab}1.0-1${tab}1.0-1$tab
version|libtwo-dev:amd64|1.0-1${tab}amd64
ANSWERS
  in_two="two${tab}1.0-1${tab}libtwo-dev:amd64${tab}1.0-1${tab}amd64${tab}two${tab}1.0-1"
  check "two members of one name" "$in_two$tab$work/lib/libtwo.a(free.o#2)
$in_two$tab$work/lib/libtwo.a(free.o)"
else
  echo "FAILED: two members of one name: gcc and ar cannot make an archive here"
  failed=1
fi

# 8. The notices: a file that no row of the table takes stops them,
#    naming the file, its package and its source; and so do a licence
#    that the licences table does not know, one that asks no notice where
#    the table says not why, and a package with no copyright file to give.
printf '# source held licence\nmusl * MIT\nglibc *crt1.o LicenseRef-x\n' >"$work/sources"
printf 'Licence: MIT\nNotice: yes\n' >"$work/licences"
map "/usr/lib/x86_64-linux-gnu/libz.a(crc32.o)" -- >"$work/map"
cat >"$work/answers" <<ANSWERS
search|/usr/lib/x86_64-linux-gnu/libz.a|zlib1g-dev:amd64: /usr/lib/x86_64-linux-gnu/libz.a
show|zlib1g-dev:amd64|zlib${tab}1:1.2.13.dfsg-1${tab}1:1.2.13.dfsg-1$tab
version|zlib1g-dev:amd64|1:1.2.13.dfsg-1${tab}amd64
ANSWERS
check "a source that no row names" "error: /usr/lib/x86_64-linux-gnu/libz.a(crc32.o), which the link \
took, is of the package zlib1g-dev:amd64, built from the source package zlib (version \
1:1.2.13.dfsg-1), which no row of $work/sources takes" notices
map "/usr/lib/x86_64-linux-gnu/libc.a(printf.o)" -- >"$work/map"
cat >"$work/answers" <<ANSWERS
search|/usr/lib/x86_64-linux-gnu/libc.a|libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a
show|libc6-dev:amd64|glibc${tab}2.36-9${tab}2.36-9$tab
version|libc6-dev:amd64|2.36-9${tab}amd64
ANSWERS
check "a file that the source's rows do not take" "error: /usr/lib/x86_64-linux-gnu/libc.a(printf.o), \
which the link took, is of the package libc6-dev:amd64, built from the source package glibc \
(version 2.36-9), which no row of $work/sources takes" notices
map -- /usr/lib/x86_64-linux-gnu/crt1.o >"$work/map"
cat >"$work/answers" <<ANSWERS
search|/usr/lib/x86_64-linux-gnu/crt1.o|libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/crt1.o
show|libc6-dev:amd64|glibc${tab}2.36-9${tab}2.36-9$tab
version|libc6-dev:amd64|2.36-9${tab}amd64
ANSWERS
check "a licence that the licences table does not know" "error: $work/licences has no licence \
'LicenseRef-x', which $work/sources gives glibc" notices
printf 'Licence: MIT\nNotice: yes\n\nLicence: LicenseRef-x\nNotice: no\nName: x\nText: x\n' >"$work/licences"
check "a licence that asks no notice, and says not why" "error: $work/licences: 'LicenseRef-x' \
asks no notice, and says not why (Why)" notices
printf 'Licence: MIT\nNotice: yes\n' >"$work/licences"
map -- "$musl/crt1.o" >"$work/map"
cat >"$work/answers" <<ANSWERS
search|$musl/crt1.o|sentence-report-no-such-package: $musl/crt1.o
show|sentence-report-no-such-package|musl${tab}1.2.3-1${tab}1.2.3-1$tab
version|sentence-report-no-such-package|1.2.3-1${tab}amd64
ANSWERS
check "a package with no copyright file" "error: the package sentence-report-no-such-package, of \
musl, has no copyright file" notices

# 9. The notices and the copyright file made of a record. Of a licence
#    whose terms ask different things, the notices say which ask that
#    their notice go with the program, and which ask nothing. The
#    copyright file names what the program holds, a source at a time.
#    The package stands in as dpkg, whose copyright file every Debian
#    machine has.
printf '# source held licence\nmusl * MIT AND LicenseRef-quiet\n' >"$work/sources"
printf 'Licence: MIT\nNotice: yes\n\nLicence: LicenseRef-quiet\nNotice: no\nWhy: w.\nName: n\nText: t\n' \
  >"$work/licences"
map "$musl/libc.a(puts.lo)" -- "$musl/crt1.o" >"$work/map"
cat >"$work/answers" <<ANSWERS
search|$musl/crt1.o|dpkg: $musl/crt1.o
search|$musl/libc.a|dpkg: $musl/libc.a
show|dpkg|musl${tab}1.2.3-1${tab}1.2.3-1$tab
version|dpkg|1.2.3-1${tab}amd64
ANSWERS
rm -rf "$work/out"
if FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query" run_reader notices "$work/map" "$build" \
  "$work/sources" "$work/licences" "$licence" "$work/out" objdump; then
  # The sentences as one line each, however they are wrapped.
  notices=$(tr '\n' ' ' <"$work/out/THIRD-PARTY-NOTICES.txt" | tr -s ' ')
  comment=$(sed -n '/^Comment: /,/^$/p' "$work/out/copyright" | tr '\n' ' ' | tr -s ' ')
  for expected in "Of their licence, MIT AND LicenseRef-quiet, MIT asks that its notice go with the \
program, and LicenseRef-quiet asks nothing." \
    "- musl 1.2.3-1, MIT AND LicenseRef-quiet: crt1.o and 1 member of libc.a of dpkg; its notice is owed"; do
    if [[ $notices == *"$expected"* ]]; then
      echo "ok: the notices say: $expected"
    else
      echo "FAILED: the notices do not say: $expected"
      failed=1
    fi
  done
  expected="Comment: The program holds code of others besides its own, as its link took it: from musl \
1.2.3-1, crt1.o and 1 member of libc.a of dpkg. THIRD-PARTY-NOTICES.txt.gz"
  if [[ $comment == "$expected"* ]]; then
    echo "ok: the copyright file names what the program holds"
  else
    echo "FAILED: the copyright file's comment is '$comment', not '$expected ...'"
    failed=1
  fi
else
  echo "FAILED: no notices were made of a record that the tables take"
  failed=1
fi

# 10. The parts of a machine-readable copyright file that cover the code
#    held: for each source, the last Files paragraph that matches it; for
#    an import stub (an empty line), the paragraph of all files; where any
#    source is not known (?), every paragraph but debian/*'s. Then each
#    licence they name, once.
cat >"$work/copyright" <<'COPYRIGHT'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: example

Files: *
Copyright: the example project
License: Zlib

Files: crt/*
       gdtoa/qnan.c
Copyright: none
License: public-domain
 No copyright.

Files: gdtoa/*
Copyright: Lucent
License: Lucent and BSD-2-clause

Files: debian/*
Copyright: the packager
License: GPL-2+

License: Zlib
 The zlib text.

License: BSD-2-clause
 The BSD text.

License: GPL-2+
 The GPL text.
COPYRIGHT
# stanzas_of <case> <the Copyright lines it must give, in order> <source line>...
stanzas_of() {
  local name=$1 expected=$2 got
  shift 2
  printf '%s\n' "$@" >"$work/sources-held"
  got=$(run_reader stanzas "$work/copyright" "$work/sources-held" 2>&1 |
    sed -n 's/^\(Copyright\|License\): /\1 /p' | paste -s -d ';')
  if [[ $got == "$expected" ]]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: gave '$got', not '$expected'"
    failed=1
  fi
}
stanzas_of "the last paragraph that matches each source, with its licences" \
  "Copyright none;License public-domain;Copyright Lucent;License Lucent and BSD-2-clause;License BSD-2-clause" \
  crt/crtexe.c gdtoa/gdtoa.c gdtoa/qnan.c
stanzas_of "an import stub: the paragraph of all files" \
  "Copyright the example project;License Zlib;Copyright none;License public-domain;License Zlib" \
  "" crt/crtexe.c
stanzas_of "a source not known: every paragraph but debian/*'s" \
  "Copyright the example project;License Zlib;Copyright none;License public-domain;Copyright Lucent;License Lucent and BSD-2-clause;License Zlib;License BSD-2-clause" \
  "?" crt/crtexe.c

# 11. A program linked against the shared C library depends on the
#     package that the shlibs of the library's own package names for it,
#     without its architecture: libc6.1 on alpha, never a name made up. A
#     program that needs a library of another package stops it. Each is a
#     program of this machine's, linked with a map.
# depends_of <case> <expected> <gcc option>...: the Depends of a program so linked.
depends_of() {
  local name=$1 expected=$2 got status
  shift 2
  printf 'int main(void) { return 0; }\n' >"$work/program.c"
  # The link writes its map in the C locale, as the build's does: ld
  # words the map's headings in the user's language.
  if ! (cd "$work" && env -u LANGUAGE LC_ALL=C gcc "$@" -Wl,-Map=program.map -o program program.c); then
    echo "FAILED: $name: gcc cannot link a program here"
    failed=1
    return
  fi
  got=$(FAKE_ANSWERS="$work/answers" DPKG_QUERY="$fake_dpkg_query" \
    run_reader depends "$work/program.map" "$work/program" readelf 2>&1)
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
