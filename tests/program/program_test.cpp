// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The built program, run as a caller runs it: the report's exact bytes,
// whatever the arguments, input and environment, and on a terminal.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cannot_run.hpp"
#include "case_name.hpp"
#include "expected_output.hpp"
#include "program_runner.hpp"

namespace {

const std::string program = SENTENCE_REPORT_PROGRAM;

struct QuietCase {
  const char* name;
  Invocation invocation;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

const QuietCase quiet_cases[] = {
    {"no_arguments", {}},
    {"arguments_ignored", {.arguments = {"--help", "-", "", "-n 3", "mare la plecat Am"}}},
    {"input_held_open", {.input = Input::open_pipe}},
    {"environment_ignored",
     {.environment = {{"LC_ALL", "ro_RO.UTF-8"},
                      {"LC_NUMERIC", "de_DE.UTF-8"},
                      {"POSIXLY_CORRECT", "1"}}}},
};

class Report : public testing::TestWithParam<QuietCase> {};

TEST_P(Report, IsTheExactBytesWithStatusZero) {
  const Outcome run = run_program(program, GetParam().invocation);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, report);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, Report, testing::ValuesIn(quiet_cases), CaseName());

// On a terminal, where a user sees the report, the final line shows
// although no line end follows it. On Windows the suite runs this test
// through tests/harness/on_a_terminal.sh, so that wine has a console to give it.
TEST(Terminal, ShowsTheFinalLineThoughNoLineEndFollows) {
  const Invocation on_terminal{.output = Output::terminal};
  if (const std::string why = unsupported(on_terminal); !why.empty()) {
    END_AS_CANNOT_RUN(why);
  }
  const Outcome run = run_program(program, on_terminal);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 0);
#ifdef _WIN32
  // A console holds cells, not bytes: a row a line, and the cursor just
  // after the final line, where a line end would have taken it to the
  // start of the next row. Nothing at all on the error console.
  EXPECT_EQ(run.out_screen.rows, report_rows);
  EXPECT_EQ(run.out_screen.cursor_row, static_cast<int>(report_rows.size()) - 1);
  EXPECT_EQ(run.out_screen.cursor_column, static_cast<int>(report_rows.back().size()));
  EXPECT_EQ(run.err_screen.rows, std::vector<std::string>());
  EXPECT_EQ(run.err_screen.cursor_row, 0);
  EXPECT_EQ(run.err_screen.cursor_column, 0);
#else
  // The terminal turns each line end into CR LF on its way to the screen,
  // and shows standard error there too.
  EXPECT_EQ(run.out, report_with_line_ends("\r\n"));
#endif
}

}  // namespace
