#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Records the build environment of one platform's packages in a
# .buildinfo, Debian's format for it (deb-buildinfo(5)). Debian's own
# tool, dpkg-genbuildinfo, makes it. So anyone can set up the same
# environment years later and rebuild the same bytes (doc/rebuild.md).
# cmake/make-packages.cmake runs it once it has made the platform's
# packages:
#
#   bash buildinfo.sh <python3> <.buildinfo> <packages folder> <architecture> <maintainer>
#                     <changelog> <tools file> <record> [<tool>...]
#
# Installed-Build-Depends are the packages of what the build really ran
# and linked, with their dependency closure as dpkg-genbuildinfo computes
# it. Those are:
#  - the package whose file runs (cmake/debian_packages.py runner, which
#    <python3> runs) for
#    each program named in the tools file (a path a line, as CMake found
#    it; cmake/packaging.cmake writes it) or given after the record (the
#    packaging tools);
#  - each package of the record of what the program's link took
#    (cmake/third-party.py).
# A program that no package owns stops it, naming the program.
# Checksums-Sha256 lists every file of the packages folder, the packages
# and their .sha256 files. architecture is the .deb's, or all for
# Windows, whose .zip is for no architecture of Debian's. Nothing is left
# where it stops.
set -euo pipefail
export LC_ALL=C
unset LANGUAGE

fail() {
  echo "buildinfo.sh: $*" >&2
  exit 1
}
here=$(dirname "${BASH_SOURCE[0]}")

(($# >= 8)) || {
  echo "usage: buildinfo.sh <python3> <.buildinfo> <packages folder> <architecture> <maintainer>" \
    "<changelog> <tools file> <record> [<tool>...]" >&2
  exit 2
}
python=$1 output=$2 packages=$3 architecture=$4 maintainer=$5 changelog=$6 tools=$7 record=$8
shift 8
rm -f "$output"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The packages of every program the build ran, and of every file its link
# took; the architecture of a foreign package is dpkg-genbuildinfo's own
# business (it records each package as installed).
mapfile -t ran < <({ cat "$tools"; printf '%s\n' "$@"; } | sed '/^$/d')
"$python" -B -E -s "$here/debian_packages.py" runner "${ran[@]}" >"$scratch/runners" || exit
{
  sed 's/:.*//' "$scratch/runners"
  cut -f 3 "$record" | sed 's/:.*//'
} | sort -u >"$scratch/build-depends"
[[ -s $scratch/build-depends ]] || fail "no program that the build ran was given ($tools)"

{
  echo "Source: sentence-report"
  echo "Maintainer: $maintainer"
  echo "Build-Depends: $(paste -s -d , "$scratch/build-depends" | sed 's/,/, /g')"
  echo
  echo "Package: sentence-report"
  if [[ $architecture == all ]]; then echo "Architecture: all"; else echo "Architecture: any"; fi
  echo "Description: reports on one built-in sentence"
  echo " (this stanza only names the package for dpkg-genbuildinfo)"
} >"$scratch/control"
(cd "$packages" && find . -maxdepth 1 -type f -printf '%P - -\n' | sort) >"$scratch/files"
[[ -s $scratch/files ]] || fail "$packages holds no package"

if [[ $architecture == all ]]; then build=all; else build=any; fi
dpkg-genbuildinfo --build="$build" -c"$scratch/control" -l"$changelog" -f"$scratch/files" \
  -u"$packages" -O"$scratch/buildinfo" || fail "dpkg-genbuildinfo failed"
# dpkg-genbuildinfo takes the architecture from the .debs it lists; where
# there is none, as for Windows, the field the format requires says all.
if ! grep -q '^Architecture: ' "$scratch/buildinfo"; then
  sed -i "/^Source: /a Architecture: $architecture" "$scratch/buildinfo"
fi
grep -qx "Architecture: $architecture" "$scratch/buildinfo" ||
  fail "dpkg-genbuildinfo gave $(grep '^Architecture: ' "$scratch/buildinfo"), not $architecture"
grep -q '^Installed-Build-Depends:$' "$scratch/buildinfo" ||
  fail "dpkg-genbuildinfo wrote no Installed-Build-Depends"
mv "$scratch/buildinfo" "$output"
