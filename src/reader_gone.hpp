#pragma once

// Tells, right after a write to standard output failed, whether it failed
// because standard output is a pipe whose reader has gone away. Call it
// before anything else that could change the reason the system gave.
bool reader_is_gone();
