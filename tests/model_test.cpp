// Compares the passes with the plain model over many random texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model.hpp"
#include "pass_helpers.hpp"

namespace {

// Spaces come often, so that runs of every length turn up; the other
// delimiters, tab and hyphen show that only spaces are squeezed and only
// the five delimiters split.
std::string random_text(std::mt19937& random) {
  static constexpr std::string_view alphabet = "      ., !?\t-abZ";
  std::uniform_int_distribution<std::size_t> length(0, passes::text_capacity - 1);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text(length(random), ' ');
  std::ranges::generate(text, [&] { return alphabet[pick(random)]; });
  return text;
}

TEST(PassesAgainstModel, AgreeOnRandomTexts) {
  constexpr unsigned seed = 20261220;
  constexpr int texts = 4000;
  std::mt19937 random(seed);
  for (int i = 0; i < texts; ++i) {
    const std::string text = random_text(random);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << ", text " << i << ": " << testing::PrintToString(text));
    const std::vector<std::string> words = model_words(text);
    ASSERT_EQ(listed_words(text), words);
    ASSERT_EQ(counted_words(text), static_cast<int>(words.size()));
    ASSERT_EQ(squeezed(text), model_squeezed(text));
  }
}

}  // namespace
