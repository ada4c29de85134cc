#!/usr/bin/env bash
# Runs a test's tool with its arguments or, where the tool cannot be used
# (require_tool.sh says when), ends the test as one that cannot run.
#   bash run_tool.sh <tool> <Debian package> [argument]...
# shellcheck source=tests/require_tool.sh
source "$(dirname "$0")/require_tool.sh"
tool=$1
package=$2
shift 2
require_tool "$tool" "$package"
exec "$tool" "$@"
