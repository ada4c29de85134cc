// The built program, run as a caller runs it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "case_name.hpp"
#include "program_runner.hpp"

#ifndef _WIN32
#include <csignal>
#endif

namespace {

const std::string program = SENTENCE_REPORT_PROGRAM;

#ifdef _WIN32
// The Windows C runtime writes standard output in text mode, so each line
// end reaches a pipe or a file as CR LF.
const std::string report = "contine 4 cuvinte\r\nAm\r\nplecat\r\nla\r\nmare\r\nAm plecat la mare";
#else
const std::string report = "contine 4 cuvinte\nAm\nplecat\nla\nmare\nAm plecat la mare";
#endif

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

#ifdef _WIN32
#define SKIP_ON_WINDOWS() GTEST_SKIP() << "needs POSIX devices, descriptors and signals"
#else
#define SKIP_ON_WINDOWS() static_cast<void>(0)
#endif

struct WriteErrorCase {
  const char* name;
  Output output;
  int reason;
};

void PrintTo(const WriteErrorCase& c, std::ostream* os) { *os << c.name; }

const WriteErrorCase write_error_cases[] = {
    {"full_device", Output::full_device, ENOSPC},
    {"closed_output", Output::closed, EBADF},
};

class WriteError : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteError, IsReportedOnStandardErrorWithStatusOne) {
  SKIP_ON_WINDOWS();
  const std::string reason = std::strerror(GetParam().reason);  // NOLINT(concurrency-mt-unsafe)
  const Outcome run = run_program(program, {.output = GetParam().output});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "sentence-report: write error: " + reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, WriteError, testing::ValuesIn(write_error_cases), CaseName());

// As every filter does, so that `sentence-report | head -n 1` stays quiet.
TEST(BrokenPipe, EndsTheProgramQuietlyBySigpipe) {
#ifdef _WIN32
  SKIP_ON_WINDOWS();
#else
  const Outcome run = run_program(program, {.output = Output::broken_pipe});
  EXPECT_FALSE(run.exited);
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.err, "");
#endif
}

TEST(Terminal, ShowsTheFinalLineThoughNoLineEndFollows) {
  SKIP_ON_WINDOWS();
  const Outcome run = run_program(program, {.output = Output::terminal});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 0);
  // The terminal turns each line end into CR LF on its way to the screen.
  EXPECT_EQ(run.out, "contine 4 cuvinte\r\nAm\r\nplecat\r\nla\r\nmare\r\nAm plecat la mare");
}

}  // namespace
