#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The bill of materials, as cmake/third-party.py makes it from a record,
# read as a scanner reads it by .ci/check-bom, and scanned by a real
# scanner, Trivy, by .ci/scan-bom. One made from a record passes both.
# One with a fault planted fails check-bom, for each fault that a scanner
# must not take:
#  - a reference to nothing;
#  - a package URL that does not parse, or a licence, or a licence of
#    SPDX's list that it does not define;
#  - a package at a version that dpkg does not know;
#  - a component more than the record has, or one whose source is not
#    the record's;
#  - the C library the program needs, named in a release without the
#    program's architecture;
#  - no operating system, or no supplier;
#  - a program with other bytes.
# Trivy finds the advisories of what the program holds in the bill as
# made, and not in one without its operating system, or without the
# sources of its packages, which it reads from aquasecurity:trivy:Src*.
# dpkg-query is a stand-in that answers from the case alone
# (fake_dpkg_query.sh).
#   bash bill_of_materials_test.sh <python3> <third-party.py> <the .ci folder>
set -u
here=$(dirname "$0")
python=$1 maker=$2 ci=$3
tables=$(dirname "$maker")
# shellcheck source=tests/harness/require_tool.sh
source "$here/../harness/require_tool.sh"
require_tool node nodejs
require_tool jq jq
# go names its version as a command of its own, not as --version.
go version >/dev/null 2>&1 ||
  exec bash "$here/../harness/cannot_run.sh" "go was not found, or does not run (Debian: golang-go)"
[[ -d $ci/bom/node_modules ]] ||
  exec bash "$here/../harness/cannot_run.sh" "the npm packages of .ci/bom are not installed (.ci/install-packages packages)"
[[ -d /usr/share/gocode/src/go.etcd.io/bbolt ]] ||
  exec bash "$here/../harness/cannot_run.sh" "go.etcd.io/bbolt is not installed (Debian: golang-github-coreos-bbolt-dev)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FAKE_ANSWERS="$work/answers" DPKG_QUERY="$here/../harness/fake_dpkg_query.sh"
tab=$'\t'
failed=0

# A record as the build writes one, of two packages of a cross toolchain,
# each of its own source package, and what a program linked against the
# shared glibc needs; the program is for riscv64, which Debian 13 has and
# 12 has not.
printf '%s\n' \
  "gcc-12${tab}12.2.0-13${tab}libgcc-12-dev-riscv64-cross${tab}12.2.0-13cross1${tab}all${tab}gcc-12-cross-ports${tab}12${tab}/usr/lib/gcc-cross/riscv64-linux-gnu/12/crtbeginS.o" \
  "glibc${tab}2.36-8${tab}libc6-dev-riscv64-cross${tab}2.36-8cross1${tab}all${tab}cross-toolchain-base-ports${tab}62${tab}/usr/riscv64-linux-gnu/lib/Scrt1.o" \
  >"$work/record"
printf 'libc6\t2.34\tglibc\t2.36-8\n' >"$work/needs"
cat >"$work/answers" <<ANSWERS
show|libgcc-12-dev-riscv64-cross|12.2.0-13cross1
show|libc6-dev-riscv64-cross|2.36-8cross1
ANSWERS
printf 'the program\n' >"$work/program"
make_bill() {  # make_bill <output>
  "$python" -B -E -s "$maker" bom --record "$work/record" --needs "$work/needs" \
    --sources "$tables/third-party-sources.txt" --licences "$tables/third-party-licences.txt" \
    --program "$work/program" --file sentence-report --version 1.0.0 --architecture riscv64 \
    --system linux --release 12 --released no \
    --maintainer "sentence-report developers <developers@sentence-report.invalid>" --epoch 1797746400 \
    --output "$1"
}
if ! make_bill "$work/good.cdx.json"; then
  echo "FAILED: no bill of materials was made"
  exit 1
fi
# Made again, the same bytes: its time and serial number are its own.
make_bill "$work/again.cdx.json"
if cmp -s "$work/good.cdx.json" "$work/again.cdx.json"; then
  echo "ok: made twice, the same bytes"
else
  echo "FAILED: the bill made twice differs"
  failed=1
fi

# judge <case> pass|<what it must say> <what a pass says> <checker> <jq filter> <argument>...:
# .ci/<checker> on the bill with the filter's fault planted, and the
# arguments after it. A pass says what a pass says, with status 0; a fault
# is refused with status 1, in the words expected.
judge() {
  local name=$1 expected=$2 pass_says=$3 checker=$4 filter=$5 got status
  shift 5
  jq "$filter" "$work/good.cdx.json" >"$work/case.cdx.json"
  got=$(bash "$ci/$checker" "$work/case.cdx.json" "$@" 2>&1)
  status=$?
  if [[ ($expected == pass && $status == 0 && $got == *"$pass_says"*) ||
    ($expected != pass && $status == 1 && $got == *"$expected"*) ]]; then
    echo "ok: $checker: $name"
  else
    echo "FAILED: $checker: $name: status $status, and $checker said: $got"
    [[ $expected == pass ]] || echo "where it should say: $expected"
    failed=1
  fi
}

# expect <case> pass|<what check-bom must say> [<jq filter that plants the fault>]
expect() {
  judge "$1" "$2" "passes CycloneDX's schema" check-bom "${3:-.}" \
    "$work/record" "$work/needs" "$work/program" 13
}

gcc='.components[] | select(.name == "libgcc-12-dev-riscv64-cross")'
libc='.components[] | select(.name == "libc6")'
expect "the bill as made" pass
expect "a reference to nothing" "refers to what it does not hold: pkg:deb/debian/nothing" \
  '.dependencies[0].dependsOn += ["pkg:deb/debian/nothing"]'
expect "a package URL that does not parse" "does not parse" \
  "($gcc).purl = \"pkg:deb/debian/libgcc@1%3A2?arch=all\""
expect "a licence expression that does not parse" "is no SPDX expression" \
  "($gcc).licenses[0].expression = \"GPL-3.0-or-later AND\""
expect "a licence that SPDX does not know" "is no SPDX expression" \
  "($gcc).licenses[0].expression = \"GPL-3.0-or-later WITH GCC-exception-9\""
expect "a licence of its own in an expression" "uses LicenseRef-glibc-link-exception, which the bill cannot define" \
  "($gcc).licenses[0].expression = \"MIT AND LicenseRef-glibc-link-exception\""
expect "a licence named with no text" "has neither an SPDX id nor a name with its text" \
  '(.components[] | select(.name == "libc6-dev-riscv64-cross")).licenses[0].license.text.content = ""'
expect "a field the schema does not have" "does not pass the CycloneDX 1.6 schema" \
  "($gcc).heldBy = \"gcc\""
expect "a version that dpkg does not know" "but dpkg-query knows it at 12.2.0-13cross1" \
  "($gcc | .version, .purl, .\"bom-ref\") |= sub(\"13cross1\"; \"14cross1\")
   | (.dependencies[].dependsOn[], .dependencies[].ref) |= sub(\"13cross1\"; \"14cross1\")"
expect "a component the record does not have" "are not those of" \
  ".components += [$gcc | .name = \"libgcc-13-dev\" | .\"bom-ref\" = \"another\"]"
expect "a source that Trivy reads as another" "are not those of" \
  "($gcc).properties[0].value = \"gcc-12-cross-ports\""
expect "the C library named in a release without the architecture" "which has no such package" \
  "($libc).purl = \"pkg:deb/debian/libc6?arch=riscv64&distro=debian-12\""
no_system='del(.components[] | select(.type == "operating-system"))
  | del(.dependencies[] | select(.ref == "debian-12"))'
expect "no operating system" "has no one operating-system component" "$no_system"
expect "no supplier" "does not name its supplier" 'del(.metadata.supplier)'
expect "a program with other bytes" "gives another SHA-256" \
  ".metadata.component.hashes[0].content = \"$(printf '0%.0s' {1..64})\""

# scanned <case> pass|<what scan-bom must say> [<jq filter>]: Trivy on the bill.
scanned() {
  judge "$1" "$2" "TEST-gcc-12 TEST-glibc, and no other" scan-bom "${3:-.}" "$work/record" 12
}
scanned "the bill as made: the advisories of gcc-12 and glibc" pass
scanned "no operating system: nothing" "did not read" "$no_system"
scanned "no sources: the advisories of its packages' names" "> DECOY-libgcc-12-dev-riscv64-cross" \
  '.components[].properties |= (if . then map(select(.name | startswith("aquasecurity:trivy:") | not)) else . end)'
exit "$failed"
