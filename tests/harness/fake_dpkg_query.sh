#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# A stand-in for dpkg-query that answers from the file FAKE_ANSWERS names,
# a line an answer, its fields parted by |:
#   search|<path>|<the line dpkg-query --search prints for it>
#   version|<package>|<its version and architecture, parted by a tab>
#   show|<package>|<the line dpkg-query --show prints for it>
#   control|<package> <control file>|<a line of that file>
# "version" answers --show with the format ${Version}\t${Architecture}\n,
# "show" any other; anything else it does not know, and says so as
# dpkg-query does.
if [[ $1 == --control-show ]]; then
  awk -v key="$2 $3" -F '|' '$1 == "control" && $2 == key { print $3; found = 1 }
    END { exit !found }' "$FAKE_ANSWERS" ||
    { echo "dpkg-query: control file '$3' does not exist" >&2; exit 1; }
elif [[ $1 == --search ]]; then
  # The path as given, its pattern characters unescaped.
  # shellcheck disable=SC2001 # a backslash before any character
  path=$(sed 's/\\\(.\)/\1/g' <<<"${!#}")
  awk -v path="$path" -F '|' '$1 == "search" && $2 == path { print $3; found = 1 }
    END { exit !found }' "$FAKE_ANSWERS" ||
    { echo "dpkg-query: no path found matching pattern $path" >&2; exit 1; }
else
  package=${!#}
  kind=show
  # shellcheck disable=SC2016 # dpkg-query's own fields
  [[ " $* " == *' --showformat=${Version}\t${Architecture}\n '* ]] && kind=version
  awk -v kind="$kind" -v package="$package" -F '|' '$1 == kind && $2 == package { print $3; found = 1 }
    END { exit !found }' "$FAKE_ANSWERS" ||
    { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
fi
