#!/usr/bin/env bash
# Stands in for a test whose tool was not found when the build was
# configured: under CI=true, as CI runs the suite, it fails, naming the
# tool; elsewhere it tells CTest to skip (status 77, SKIP_RETURN_CODE).
#   bash missing_tool.sh <test> <tool> <Debian package>
set -u
echo "$1 cannot run: $2 was not found when the build was configured (Debian: $3)"
if [[ ${CI:-} == true ]]; then
  echo "under CI=true a check that cannot run fails"
  exit 1
fi
exit 77
