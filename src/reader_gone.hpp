// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// How the program tells, on each platform, that a write to standard
// output failed because its reader has gone away (reader_gone_*.cpp).

#pragma once

// Tells, right after a write to standard output failed, whether it failed
// because standard output is a pipe whose reader has gone away. Call it
// before anything else that could change the reason the system gave.
bool reader_is_gone();

// Clears the system's own record of the last error, where it keeps one
// apart from errno (Windows), so that reader_is_gone() reads only what
// the next write leaves there.
void forget_last_error();
