// The built program, run as a caller runs it.

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "cannot_run.hpp"
#include "case_name.hpp"
#include "expected_output.hpp"
#include "program_runner.hpp"

#ifndef _WIN32
#include <csignal>
#endif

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

// What happens to the report when its output fails as a whole. A reader
// that goes away ends the program quietly, as by SIGPIPE: on POSIX the
// signal itself, on Windows, which has none, the status a shell gives for
// it. Every other failure is reported, with status 1.
struct FaultCase {
  const char* name;
  Invocation invocation;
  int exit_status;  // -1: killed by a signal instead
  int signal;
  int reason;  // the errno reported on standard error; 0: nothing on it
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase fault_cases[] = {
    {"full_device", {.output = Output::full_device}, 1, 0, ENOSPC},
    {"no_output", {.output = Output::closed}, 1, 0, EBADF},
#ifdef _WIN32
    {"reader_gone", {.output = Output::broken_pipe}, 141, 0, 0},
#else
    {"reader_gone", {.output = Output::broken_pipe}, -1, SIGPIPE, 0},
    // As the GNU tools do, when the caller has chosen not to be signalled.
    {"reader_gone_sigpipe_ignored",
     {.output = Output::broken_pipe, .ignore_sigpipe = true},
     1,
     0,
     EPIPE},
#endif
};

class OutputFault : public testing::TestWithParam<FaultCase> {};

TEST_P(OutputFault, EndsTheProgramAsACallerExpects) {
  const FaultCase& c = GetParam();
  if (const std::string why = unsupported(c.invocation); !why.empty()) {
    END_AS_CANNOT_RUN(why);
  }
  const Outcome run = run_program(program, c.invocation);
  EXPECT_EQ(run.exited, c.exit_status >= 0);
  EXPECT_EQ(run.exit_status, c.exit_status);
  EXPECT_EQ(run.signal, c.signal);
  EXPECT_EQ(run.err, c.reason == 0 ? "" : write_error_line(c.reason));
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputFault, testing::ValuesIn(fault_cases), CaseName());

// On a terminal, where a user sees the report, the final line shows
// although no line end follows it. On Windows the suite runs this test
// through tests/on_a_terminal.sh, so that wine has a console to give it.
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
