// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The passes on a table of texts: the words each gives, how many it counts,
// and the text with its runs of spaces cut, each row named by its case.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "pass_helpers.hpp"

namespace {

// Each row of two constant tables becomes a named test that runs a pass on a fresh buffer and
// compares the result with the row's expectation. One table drives both the listing and the
// counting pass, so the two are held to the same words; the other drives the squeezing pass. A
// text must be shorter than passes::text_capacity, or buffer_holding throws.
struct SplitCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string text;
  std::vector<std::string> words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. PrintToString shows tabs and line ends as escapes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

// Neighbouring delimiters give no empty word between them: "Am!?plecat?!" gives two words. In the
// last row \x99 ends only because i is no hex digit; a letter from a to f there would be read into
// the escape.
const SplitCase split_cases[] = {
    {"built_in_sentence", "Am  plecat       la  mare", {"Am", "plecat", "la", "mare"}},
    {"empty", "", {}},
    {"only_delimiters", " .,!? ?!,. ", {}},
    {"single_word", "mare", {"mare"}},
    {"leading_and_trailing_delimiters", "  ,Am la.  ", {"Am", "la"}},
    {"comma_then_spaces", "Am,     plecat", {"Am", "plecat"}},
    {"exclamation_then_question", "Am!?plecat?!", {"Am", "plecat"}},
    {"every_delimiter_once", "a.b,c d!e?f", {"a", "b", "c", "d", "e", "f"}},
    {"tab_inside_word", "Am\tplecat la", {"Am\tplecat", "la"}},
    {"hyphen_colon_semicolon_quotes",
     "s-a dus: \"la\"; 'mare'",
     {"s-a", "dus:", "\"la\";", "'mare'"}},
    {"line_ends_are_word_characters", "Am\nplecat\r\nla", {"Am\nplecat\r\nla"}},
    {"last_word_without_delimiter", "la mare", {"la", "mare"}},
    {"case_and_bytes_kept", "AM \xc8\x99i MARE", {"AM", "\xc8\x99i", "MARE"}},
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, ListsEveryWordInOrder) { EXPECT_EQ(listed_words(GetParam().text), GetParam().words); }

// Compares with the row's own list, not with what listed_words returns, so an error in listing
// can't hide one in counting.
TEST_P(Split, CountsAsManyWordsAsItLists) {
  EXPECT_EQ(counted_words(GetParam().text), static_cast<int>(GetParam().words.size()));
}

INSTANTIATE_TEST_SUITE_P(Texts, Split, testing::ValuesIn(split_cases), CaseName());

struct SqueezeCase {
  const char* name;
  std::string text;
  std::string squeezed;
};

void PrintTo(const SqueezeCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

// text_capacity - 1 spaces is the longest text the buffer takes, with one byte left for the
// terminator.
const SqueezeCase squeeze_cases[] = {
    {"built_in_sentence", "Am  plecat       la  mare", "Am plecat la mare"},
    {"empty", "", ""},
    {"no_spaces", "Am,plecat.la!mare?", "Am,plecat.la!mare?"},
    {"single_spaces_stay", "Am plecat la mare", "Am plecat la mare"},
    {"one_space", " ", " "},
    {"only_spaces", "       ", " "},
    {"full_buffer_of_spaces", std::string(passes::text_capacity - 1, ' '), " "},
    {"leading_run", "   Am", " Am"},
    {"trailing_run", "mare  ", "mare "},
    {"tab_between_two_spaces", "Am \t plecat", "Am \t plecat"},
    {"tabs_are_not_squeezed", "Am\t\t\tplecat", "Am\t\t\tplecat"},
    {"space_comma_two_spaces", "Am ,  plecat", "Am , plecat"},
    {"runs_of_two_and_seven", "a  b       c", "a b c"},
};

class Squeeze : public testing::TestWithParam<SqueezeCase> {};

// The result is read back up to the first zero byte, so a misplaced terminator fails too: "a  b
// c" goes in as 12 characters and must come back as 5.
TEST_P(Squeeze, CutsEveryRunOfSpacesToOne) {
  EXPECT_EQ(squeezed(GetParam().text), GetParam().squeezed);
}

INSTANTIATE_TEST_SUITE_P(Texts, Squeeze, testing::ValuesIn(squeeze_cases), CaseName());

}  // namespace
