// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// Each pass run on a text of a test's choosing, in a buffer of the
// program's size, and what it made handed back as plain strings: for the
// tests of the passes, the fuzz target and the micro-benchmark.

#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "passes.hpp"

// What ends a word in the report: full stop, comma, space, exclamation
// mark and question mark.
inline constexpr char report_delimiters[] = "., !?";

using TextBuffer = std::array<char, passes::text_capacity>;

inline TextBuffer buffer_holding(std::string_view text) {
  if (text.size() >= passes::text_capacity) {
    throw std::length_error("a test text must leave room for the terminator");
  }
  TextBuffer buffer{};
  text.copy(buffer.data(), text.size());
  return buffer;
}

inline std::vector<std::string> listed_words(std::string_view text) {
  TextBuffer buffer = buffer_holding(text);
  std::vector<std::string> words;
  passes::for_each_word(buffer.data(), report_delimiters,
                        [&words](const char* word) { words.emplace_back(word); });
  return words;
}

inline int counted_words(std::string_view text) {
  TextBuffer buffer = buffer_holding(text);
  return passes::count_words(buffer.data(), report_delimiters);
}

inline std::string squeezed(std::string_view text) {
  TextBuffer buffer = buffer_holding(text);
  passes::squeeze_spaces(buffer.data());
  return buffer.data();
}
