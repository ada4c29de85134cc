#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Runs a command with a pseudo-terminal of its own as its standard input,
# and ends with its status. wine gives a Windows program a console only
# where it runs on a terminal. Without one, as under CI or cron, a console
# cannot even be made. script (Debian: bsdutils, in every Debian) makes
# the terminal. The command's output and errors go where this script's go,
# as they are, not through the terminal, which would add its own controls.
#   bash on_a_terminal.sh <command> [argument]...
set -eu
# shellcheck source=tests/harness/require_tool.sh
source "$(dirname "$0")/require_tool.sh"
require_tool script bsdutils
# script hands the command to $SHELL -c, so it is quoted for bash.
command="$(printf '%q ' "$@") >&3 2>&4 3>&- 4>&-"
SHELL=/bin/bash exec script --quiet --return --command "$command" /dev/null </dev/null 3>&1 4>&2 >/dev/null 2>&1
