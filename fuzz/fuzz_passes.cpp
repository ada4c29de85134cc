// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// Feeds arbitrary bytes to every pass and checks what must hold for any
// text: the byte string is cut to what a text buffer holds and ends at its
// first NUL, as a C string does.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model.hpp"
#include "pass_helpers.hpp"

namespace {

void require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

bool is_delimiter(char c) { return c != '\0' && std::strchr(report_delimiters, c) != nullptr; }

void check_words(const std::string& text) {
  const std::vector<std::string> words = listed_words(text);
  require(counted_words(text) == static_cast<int>(words.size()),
          "the count differs from the number of words listed");
  std::string joined;
  for (const std::string& word : words) {
    require(!word.empty(), "a word is empty");
    require(std::ranges::none_of(word, is_delimiter), "a word holds a delimiter");
    joined += word;
  }
  std::string without_delimiters = text;
  std::erase_if(without_delimiters, is_delimiter);
  require(joined == without_delimiters, "the words do not make up the text less its delimiters");
  // Only the model tells a word cut in two, which holds no delimiter and
  // joins up all the same.
  require(words == model_words(text), "the words are not each a whole run between delimiters");
}

void check_squeeze(const std::string& text) {
  const std::string result = squeezed(text);
  require(result.find("  ") == std::string::npos, "two spaces stand together");
  require(result.size() <= text.size(), "the text grew");
  require(result == model_squeezed(text), "a run of spaces was not cut to exactly one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t length = std::min(size, passes::text_capacity - 1);
  std::string bytes(reinterpret_cast<const char*>(data), length);
  const std::string text = bytes.substr(0, bytes.find('\0'));
  check_words(text);
  check_squeeze(text);
  return 0;
}
