# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The report from standard tools, as a shell user would write it.
s='Am  plecat       la  mare'
printf 'contine %d cuvinte\n' "$(printf '%s' "$s" | tr -s '., !?' '\n' | grep -c .)"
printf '%s' "$s" | tr -s '., !?' '\n' | grep .
printf '%s' "$s" | tr -s ' '
