# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The report as an awk program.
BEGIN {
  s = "Am  plecat       la  mare"
  n = split(s, pieces, /[., !?]+/)
  for (i = 1; i <= n; i++) if (pieces[i] != "") words[++count] = pieces[i]
  printf "contine %d cuvinte\n", count
  for (i = 1; i <= count; i++) print words[i]
  gsub(/ +/, " ", s)
  printf "%s", s
}
