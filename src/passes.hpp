// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The passes of the report, free of output, which the program and the
// tests share: splitting a text into words, counting them, and cutting
// each run of spaces to one.

#pragma once

#include <stddef.h>
#include <string.h>

namespace passes {

// Every text the program works on lives in a buffer of this size: up to
// 255 characters and the terminator.
inline constexpr size_t text_capacity = 256;

// Calls visit(word) for each word of text, in order. A word is a maximal
// run of characters none of which is in delimiters; leading, trailing and
// repeated delimiters give no empty words.
//
// Splitting writes a terminator over the delimiter after each word, so text
// is cut into pieces and no longer holds what it held before. The
// tokeniser keeps its position between calls: one split ends before the
// next begins.
template <typename Visit>
void for_each_word(char* text, const char* delimiters, Visit visit) {
  // The program runs on one thread, where strtok's hidden position is safe.
  // cppcheck-suppress strtokCalled
  char* p = strtok(text, delimiters);  // NOLINT(concurrency-mt-unsafe)
  while (p != nullptr) {
    visit(p);
    // cppcheck-suppress strtokCalled
    p = strtok(nullptr, delimiters);  // NOLINT(concurrency-mt-unsafe)
  }
}

// The number of words in text, split as for_each_word does; text is cut.
int count_words(char* text, const char* delimiters);

// Reduces every run of two or more spaces in text to a single space, in
// place. Only the space character counts; tabs and all else stay.
void squeeze_spaces(char* text);

}  // namespace passes
