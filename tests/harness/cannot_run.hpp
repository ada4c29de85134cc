// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// How a GoogleTest test ends where it cannot run here: a skip on a
// developer's machine, a failure under CI=true.

#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// CI runs the suite with CI=true. There a check that cannot be made, for
// want of a tool or of what the machine offers, has not been made, so it
// fails, saying why; elsewhere it skips, saying why. CONTRIBUTING.md
// lists every reader of CI.
inline bool checks_must_run() {
  const char* ci = std::getenv("CI");  // NOLINT(concurrency-mt-unsafe): read before any thread
  return ci != nullptr && std::string(ci) == "true";
}

// Ends a test that cannot run here, saying why, as tests/harness/cannot_run.sh
// ends a script's: a failure under CI=true, else a skip.
#define END_AS_CANNOT_RUN(why)                                                   \
  do {                                                                           \
    if (checks_must_run()) {                                                     \
      GTEST_FAIL() << (why) << " (under CI=true a check that cannot run fails)"; \
    }                                                                            \
    GTEST_SKIP() << (why);                                                       \
  } while (false)
