// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// What the program needs of its C library, in the way it includes it.
#include <stdio.h>
#include <string.h>

int main() {
  const char text[8] = "probe";
  return puts(strchr(text, 'p')) < 0 ? 1 : 0;
}
