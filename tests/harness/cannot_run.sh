#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Ends a test that cannot run here, saying why: under CI=true it fails
# (checks_must_run.sh); elsewhere it tells CTest to skip it (status 77,
# the tests' SKIP_RETURN_CODE).
#   bash cannot_run.sh <why>
# shellcheck source=tests/harness/checks_must_run.sh
source "$(dirname "$0")/checks_must_run.sh"
echo "cannot run: $1"
if checks_must_run; then
  echo "under CI=true a check that cannot run fails"
  exit 1
fi
exit 77
