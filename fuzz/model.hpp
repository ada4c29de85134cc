// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// A plain model of the passes, in std::string and nothing of theirs, which
// the fuzz target holds them to on any text.

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pass_helpers.hpp"

inline std::vector<std::string> model_words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = text.find_first_not_of(report_delimiters);
  while (start != std::string::npos) {
    const std::size_t end = text.find_first_of(report_delimiters, start);
    words.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(report_delimiters, end);
  }
  return words;
}

inline std::string model_squeezed(const std::string& text) {
  std::string result;
  for (const char c : text) {
    if (c != ' ' || result.empty() || result.back() != ' ') {
      result += c;
    }
  }
  return result;
}
