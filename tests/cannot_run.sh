#!/usr/bin/env bash
# Ends a test that cannot run here, saying why: under CI=true, as CI runs
# the suite, a check that cannot run has not been made, so it fails;
# elsewhere it tells CTest to skip (status 77, the tests' SKIP_RETURN_CODE).
#   bash cannot_run.sh <why>
echo "cannot run: $1"
if [[ ${CI:-} == true ]]; then
  echo "under CI=true a check that cannot run fails"
  exit 1
fi
exit 77
