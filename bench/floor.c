/* SPDX-FileCopyrightText: 2026 the sentence-report developers */
/* SPDX-License-Identifier: MIT */

/* The floor for the report's cost: a static program that writes the
   finished report with a single write and exits. bench/run links it
   against musl, for the floor, and against glibc, to show what glibc's
   start-up alone costs. */
#include <unistd.h>

/* The floor stands alone, so it keeps a copy of the report of its own;
   bench/run checks that it prints tests/harness/report.txt, as every command. */
static const char report[] = "contine 4 cuvinte\nAm\nplecat\nla\nmare\nAm plecat la mare";

int main(void) {
  const ssize_t size = (ssize_t)(sizeof report - 1);
  return write(STDOUT_FILENO, report, (size_t)size) == size ? 0 : 1;
}
