// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// How Windows tells that the reader of standard output has gone away: by
// the system's own error after the write.

#include <windows.h>

#include "reader_gone.hpp"

// Windows has no SIGPIPE. A write to a pipe whose reader has gone away
// fails instead, with a system error that the C runtime maps to EINVAL or
// EPIPE: the system's own error is the one that tells. Windows itself
// gives ERROR_NO_DATA (the pipe is being closed) or ERROR_BROKEN_PIPE;
// wine, writing to a Linux pipe, gives ERROR_PIPE_NOT_CONNECTED.
bool reader_is_gone() {
  const DWORD error = GetLastError();
  const bool pipe_closed =
      error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
  return pipe_closed && GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE;
}

void forget_last_error() { SetLastError(ERROR_SUCCESS); }
