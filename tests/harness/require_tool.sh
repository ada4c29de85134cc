# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Sourced by the test scripts. require_tool <tool> <Debian package> returns
# where the tool can be used, and otherwise ends the test as one that
# cannot run (cannot_run.sh), saying why. A tool cannot be used where the
# build found none, where no such program is found, or where it does not
# answer its version query (<tool> --version ends with a status other
# than 0), as a wrapper for a tool that is not installed does.
require_tool() {
  local tool=$1 package=$2 cannot_run
  cannot_run="$(dirname "${BASH_SOURCE[0]}")/cannot_run.sh"
  if [[ -z $tool || $tool == *-NOTFOUND ]]; then
    exec bash "$cannot_run" "the build found no $package tool when it was configured (Debian: $package)"
  fi
  if ! command -v "$tool" >/dev/null; then
    exec bash "$cannot_run" "'$tool' was not found (Debian: $package)"
  fi
  if ! "$tool" --version >/dev/null 2>&1; then
    exec bash "$cannot_run" "'$tool' does not answer --version, and so cannot be used (Debian: $package)"
  fi
}
