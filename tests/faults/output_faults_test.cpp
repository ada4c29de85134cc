// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The report's output failed as a whole, as a caller may leave it: a full
// device, no standard output at all, a reader gone away. Each ends the
// program as a caller expects.

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "cannot_run.hpp"
#include "case_name.hpp"
#include "expected_output.hpp"
#include "program_runner.hpp"

#ifndef _WIN32
#include <csignal>
#endif

namespace {

const std::string program = SENTENCE_REPORT_PROGRAM;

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

}  // namespace
