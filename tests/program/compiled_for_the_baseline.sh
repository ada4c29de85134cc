#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Reads back the options that gcc recorded in each of the program's
# objects (-frecord-gcc-switches: the section .GCC.command.line), and
# checks that their target options, -march, -mcpu and -mfpu, are the
# baseline's, those given (parted by spaces); none given: it was told none.
#   bash compiled_for_the_baseline.sh <binutils package> <readelf> --baseline=[<option>...] <object>...
set -u
# shellcheck source=tests/harness/require_tool.sh
source "$(dirname "$0")/../harness/require_tool.sh"
# binutils words its output in the user's language.
export LC_ALL=C
package=$1
readelf=$2
baseline=${3#--baseline=}
shift 3
require_tool "$readelf" "$package"
(($# > 0)) || { echo "FAILED: no object of the program was given"; exit 1; }
failed=0
for object in "$@"; do
  dump=$("$readelf" --string-dump=.GCC.command.line "$object" 2>&1) ||
    { echo "FAILED: $readelf --string-dump=.GCC.command.line $object: $dump"; exit 1; }
  # The sign that readelf read the record: its heading, then the
  # compiler's name and the options.
  record=$(sed -n 's/^ *\[ *[0-9a-f]*\]  \(GNU C.*\)$/\1/p' <<<"$dump")
  if ! grep -qxF "String dump of section '.GCC.command.line':" <<<"$dump" || [[ -z $record ]]; then
    echo "FAILED: readelf shows no options that gcc recorded in $object; it printed:"
    printf '%s\n' "$dump"
    exit 1
  fi
  echo "gcc recorded in $(basename "$object"): $record"
  read -ra words <<<"$record"
  target=()
  for word in "${words[@]}"; do
    [[ $word == -march=* || $word == -mcpu=* || $word == -mfpu=* ]] && target+=("$word")
  done
  if [[ "${target[*]}" != "$baseline" ]]; then
    echo "FAILED: $(basename "$object") is compiled with the target options '${target[*]}'," \
      "not the baseline's, '$baseline'"
    failed=1
  fi
done
((failed)) && exit 1
echo "ok: every object of the program compiled for the baseline: ${baseline:-no target option given}"
