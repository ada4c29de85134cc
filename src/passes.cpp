// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The passes of the report, out of line: counting the words of a text, and
// cutting each run of spaces in it to one. passes.hpp says what each does.

#include "passes.hpp"

#include <string.h>

namespace passes {

int count_words(char* text, const char* delimiters) {
  int nr = 0;
  for_each_word(text, delimiters, [&nr](const char*) { ++nr; });
  return nr;
}

// cppcheck-suppress constParameterPointer ; text is edited through what strchr finds in it
void squeeze_spaces(char* text) {
  char* q = strchr(text, ' ');
  while (q != nullptr) {
    char* p = strchr(q + 1, ' ');
    if (p == q + 1) {
      // Drop the space at q: the rest, terminator included, moves one place
      // left. The ranges overlap, hence memmove. q now holds the space that
      // was at p, so the same run is tested again.
      memmove(q, p, strlen(p) + 1);
    } else {
      q = p;
    }
  }
}

}  // namespace passes
