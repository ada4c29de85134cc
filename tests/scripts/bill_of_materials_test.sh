#!/usr/bin/env bash
# The bill of materials, as cmake/third-party.sh makes it from a record,
# read as a scanner reads it by .ci/check-bom. One made from a record
# passes. One with a fault planted fails, for each fault that a scanner
# must not take:
#  - a reference to nothing;
#  - a package URL that does not parse, or a licence expression;
#  - a package at a version that dpkg does not know;
#  - a component more than the record has;
#  - a program with other bytes.
# dpkg-query is a stand-in that answers from the
# case alone (fake_dpkg_query.sh).
#   bash bill_of_materials_test.sh <third-party.sh> <check-bom> <sources table>
set -u
here=$(dirname "$0")
maker=$1 check=$2 table=$3
# shellcheck source=tests/harness/require_tool.sh
source "$here/../harness/require_tool.sh"
require_tool node nodejs
require_tool jq jq
[[ -d "$(dirname "$check")/bom/node_modules" ]] ||
  exec bash "$here/../harness/cannot_run.sh" "the npm packages of .ci/bom are not installed (.ci/install-packages packages)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FAKE_ANSWERS="$work/answers" DPKG_QUERY="$here/../harness/fake_dpkg_query.sh"
tab=$'\t'
failed=0

# A record as the build writes one, of two packages, one a cross
# toolchain's, and what a program linked against the shared glibc needs.
printf '%s\n' \
  "gcc-12${tab}12.2.0-13${tab}libgcc-12-dev-riscv64-cross${tab}12.2.0-13cross1${tab}all${tab}/usr/lib/gcc-cross/riscv64-linux-gnu/12/crtbeginS.o" \
  "glibc${tab}2.36-8${tab}libc6-dev-riscv64-cross${tab}2.36-8cross1${tab}all${tab}/usr/riscv64-linux-gnu/lib/Scrt1.o" \
  >"$work/record"
printf 'libc6\t2.34\tglibc\t2.36-8\n' >"$work/needs"
cat >"$work/answers" <<ANSWERS
show|libgcc-12-dev-riscv64-cross|12.2.0-13cross1
show|libc6-dev-riscv64-cross|2.36-8cross1
ANSWERS
printf 'the program\n' >"$work/program"
if ! bash "$maker" bom "$work/record" "$work/needs" "$table" "$work/program" 1.0.0 riscv64 12 \
  1797746400 "$work/good.cdx.json"; then
  echo "FAILED: no bill of materials was made"
  exit 1
fi
# Made again, the same bytes: its time and serial number are its own.
bash "$maker" bom "$work/record" "$work/needs" "$table" "$work/program" 1.0.0 riscv64 12 \
  1797746400 "$work/again.cdx.json"
if cmp -s "$work/good.cdx.json" "$work/again.cdx.json"; then
  echo "ok: made twice, the same bytes"
else
  echo "FAILED: the bill made twice differs"
  failed=1
fi

# expect <case> pass|<what check-bom must say> [<jq filter that plants the fault>]
expect() {
  local name=$1 expected=$2 filter=${3:-.} got status
  jq "$filter" "$work/good.cdx.json" >"$work/case.cdx.json"
  got=$(bash "$check" "$work/case.cdx.json" "$work/record" "$work/needs" "$work/program" 2>&1)
  status=$?
  if [[ ($expected == pass && $status == 0 && $got == *"passes CycloneDX's schema"*) ||
    ($expected != pass && $status == 1 && $got == *"$expected"*) ]]; then
    echo "ok: $name"
  else
    echo "FAILED: $name: status $status, and check-bom said: $got"
    [[ $expected == pass ]] || echo "where it should say: $expected"
    failed=1
  fi
}
expect "the bill as made" pass
expect "a reference to nothing" "refers to what it does not hold: pkg:deb/debian/nothing" \
  '.dependencies[0].dependsOn += ["pkg:deb/debian/nothing"]'
expect "a package URL that does not parse" "does not parse" \
  '.components[0].purl = "pkg:deb/debian/libgcc@1%3A2?arch=all"'
expect "a licence expression that does not parse" "is no SPDX expression" \
  '.components[1].licenses[0].expression = "LicenseRef-glibc-link-exception AND"'
expect "a licence that SPDX does not know" "is no SPDX expression" \
  '.components[0].licenses[0].expression = "GPL-3.0-or-later WITH GCC-exception-9"'
expect "a field the schema does not have" "does not pass the CycloneDX 1.6 schema" \
  '.components[0].heldBy = "gcc"'
expect "a version that dpkg does not know" "but dpkg-query knows it at 12.2.0-13cross1" \
  '(.components[] | select(.name == "libgcc-12-dev-riscv64-cross") | .version, .purl)
   |= sub("13cross1"; "14cross1")'
expect "a component the record does not have" "are not those of" \
  '.components += [.components[0] | .name = "libgcc-13-dev" | ."bom-ref" = "another"]'
expect "a program with other bytes" "gives another SHA-256" \
  ".metadata.component.hashes[0].content = \"$(printf '0%.0s' {1..64})\""
exit "$failed"
