// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// How a POSIX system tells that the reader of standard output has gone
// away: by SIGPIPE, before the program hears of it.

#include "reader_gone.hpp"

// On POSIX a write to a pipe with no reader raises SIGPIPE, whose default
// action ends the program before the write returns. A write that fails
// with EPIPE therefore means the caller chose to ignore SIGPIPE, and the
// program reports it like any other failed write, as the GNU tools do.
bool reader_is_gone() { return false; }

// POSIX keeps no last error apart from errno, which the caller clears.
void forget_last_error() {}
