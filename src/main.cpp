// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// sentence-report: reports on one built-in sentence. It writes how many
// words the sentence holds, each word on a line of its own, and last the
// sentence with every run of spaces cut to one, with no line end after it.

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "passes.hpp"
#include "reader_gone.hpp"

namespace {

// What a POSIX shell reports for a program ended by SIGPIPE (128 + 13).
// Where there is no such signal, a program whose reader has gone away ends
// with this status itself, as POSIX tools ported to Windows do.
constexpr int status_reader_gone = 141;

// The reason the first failed write gave; 0 while every write has got out.
int write_error = 0;

// Keeps the reason for the first failure only: by then a later call may
// have changed errno, as ISO C lets even a call that succeeds do. A C
// library that flags a failure without giving a reason is reported as an
// I/O error, never as success.
void keep_first_reason(int reason) {
  if (write_error == 0) {
    write_error = reason != 0 ? reason : EIO;
  }
}

// Hands what was written so far to standard output, then looks at the
// stream's error flag. The flag is the one sign of a failed write that
// every C runtime gives: msvcrt's printf and puts report success even when
// the write under them failed. The reason is read at once, before a later
// call can change it.
void deliver() {
  static_cast<void>(fflush(stdout));  // a failed flush sets the flag
  if (ferror(stdout) == 0 || write_error != 0) {
    return;
  }
  if (reader_is_gone()) {
    _Exit(status_reader_gone);
  }
  keep_first_reason(errno);
}

// Each line's writes start with no reason on record. A C library may flag
// a failed write without giving a reason, and errno may still hold one
// that an earlier call left, as ISO C lets even a call that succeeds do;
// so may the system's own last error on Windows, which reader_is_gone()
// reads. Cleared, a failure reports its own reason, or none (EIO).
void start_a_line() {
  errno = 0;
  forget_last_error();
}

// Each line is delivered as soon as it ends, so a reader sees it at once.
void write_count_line(int nr) {
  start_a_line();
  printf("contine %d cuvinte\n", nr);
  deliver();
}

void write_word_line(const char* word) {
  start_a_line();
  puts(word);
  deliver();
}

void write_final_line(const char* text) {
  start_a_line();
  fputs(text, stdout);
}

// Delivers the final line, closes standard output and tells whether the
// whole report got out. A file system may report a lost write only when
// the file is closed, so the close is checked too.
int finish_output() {
  deliver();
  errno = 0;  // as before each line: the close's own reason, or none
  if (fclose(stdout) != 0) {
    keep_first_reason(errno);
  }
  if (write_error == 0) {
    return EXIT_SUCCESS;
  }
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the program runs on one thread
  fprintf(stderr, "sentence-report: write error: %s\n", strerror(write_error));
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  // The rest of text is zero; a sentence too long for it would not compile.
  char text[passes::text_capacity] = "Am  plecat       la  mare";
  const char s[] = "., !?";
  char text2[passes::text_capacity];
  char text3[passes::text_capacity];

  // Splitting cuts its buffer into pieces, so every pass gets a copy of its
  // own, taken while the source still holds the whole sentence.
  // NOLINTNEXTLINE(clang-analyzer-security.insecureAPI.strcpy): buffers of one size
  strcpy(text2, text);
  const int nr = passes::count_words(text, s);
  write_count_line(nr);

  // NOLINTNEXTLINE(clang-analyzer-security.insecureAPI.strcpy): buffers of one size
  strcpy(text3, text2);
  passes::for_each_word(text2, s, write_word_line);

  passes::squeeze_spaces(text3);
  write_final_line(text3);
  return finish_output();
}
