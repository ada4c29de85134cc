#!/usr/bin/env bash
# Runs a test's tool with its arguments or, where the tool is not there
# (the build found none when it was configured, or was given a path where
# there is none), ends the test as one that cannot run, saying why.
#   bash run_tool.sh <tool> <Debian package> [argument]...
tool=$1
package=$2
shift 2
if [[ -z $tool || $tool == *-NOTFOUND ]]; then
  exec bash "$(dirname "$0")/cannot_run.sh" "the build found no $package when it was configured (Debian: $package)"
fi
if ! command -v "$tool" >/dev/null; then
  exec bash "$(dirname "$0")/cannot_run.sh" "'$tool' was not found (Debian: $package)"
fi
exec "$tool" "$@"
