# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Sourced by every script that has a check it may not be able to make.
# CI runs with CI=true (.ci/run sets it too): there a check that cannot be
# made has not been made, and fails; elsewhere it is left out, saying why.
# CONTRIBUTING.md lists every reader of CI.
checks_must_run() { [[ ${CI:-} == true ]]; }
