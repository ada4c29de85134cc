// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// c-library-reason N: prints the C library's text for errno N.
// c-library-reason --failed-write: writes a line to standard output and,
// if it could not be delivered, prints the text for the reason on
// standard error. Run with a write made to fail, it tells how this
// platform words that failure.
//
// It is built and linked as the program is, so that the tests expect the
// reason in the words of the program's own C library, not their own.

// Like the program, it includes only the C library's headers.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: c-library-reason ERRNO | --failed-write\n", stderr);
    return 2;
  }
  if (strcmp(argv[1], "--failed-write") == 0) {
    puts("c-library-reason");
    static_cast<void>(fflush(stdout));
    if (ferror(stdout) != 0) {
      // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread
      fputs(strerror(errno), stderr);
    }
    return 0;
  }
  // NOLINTNEXTLINE(concurrency-mt-unsafe,cert-err34-c): one thread; the tests pass numbers
  fputs(strerror(atoi(argv[1])), stdout);
  return 0;
}
