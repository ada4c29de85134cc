#!/usr/bin/env bash
# Reads back the options that gcc recorded in an object compiled as the
# program is (-frecord-gcc-switches: the section .GCC.command.line), and
# checks that its target options, -march, -mcpu and -mfpu, are the
# baseline's, those given; none given: it was told none.
#   bash compiled_for_the_baseline.sh <binutils package> <readelf> <object> [option]...
set -u
# shellcheck source=tests/require_tool.sh
source "$(dirname "$0")/require_tool.sh"
# binutils words its output in the user's language.
export LC_ALL=C
package=$1
readelf=$2
object=$3
shift 3
require_tool "$readelf" "$package"
dump=$("$readelf" --string-dump=.GCC.command.line "$object" 2>&1) ||
  { echo "FAILED: $readelf --string-dump=.GCC.command.line $object: $dump"; exit 1; }
# The sign that readelf read the record: its heading, then the compiler's
# name and the options.
record=$(sed -n 's/^ *\[ *[0-9a-f]*\]  \(GNU C.*\)$/\1/p' <<<"$dump")
if ! grep -qxF "String dump of section '.GCC.command.line':" <<<"$dump" || [[ -z $record ]]; then
  echo "FAILED: readelf shows no options that gcc recorded in $object; it printed:"
  printf '%s\n' "$dump"
  exit 1
fi
echo "gcc recorded: $record"
read -ra words <<<"$record"
target=()
for word in "${words[@]}"; do
  [[ $word == -march=* || $word == -mcpu=* || $word == -mfpu=* ]] && target+=("$word")
done
if [[ "${target[*]}" != "$*" ]]; then
  echo "FAILED: the program is compiled with the target options '${target[*]}', not the baseline's, '$*'"
  exit 1
fi
echo "ok: compiled for the baseline: ${*:-no target option given}"
