// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The program under strace (POSIX): each call that delivers the report
// made to fail in turn, and the writes counted as the program makes them.
// strace follows only the calls on the file that is standard output, so
// that whatever the loader opens before main does not count.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cannot_run.hpp"
#include "case_name.hpp"
#include "expected_output.hpp"
#include "program_runner.hpp"

namespace {

const std::string program = SENTENCE_REPORT_PROGRAM;

std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program under strace, run with the given strace options. strace
// shows no signal: some emulators, qemu-sparc64's among them, take
// SIGSEGV again and again as they run a program, and handle it
// themselves. In a sanitized build LeakSanitizer is turned off, as it
// refuses to run under ptrace; the other sanitizers go on.
Invocation under_strace(const std::vector<std::string>& options) {
  std::vector<std::string> launcher = {SENTENCE_REPORT_STRACE, "-qq", "-e", "signal=none"};
  launcher.insert(launcher.end(), options.begin(), options.end());
  launcher.emplace_back("--");
  const char* asan_options = std::getenv("ASAN_OPTIONS");  // NOLINT(concurrency-mt-unsafe)
  return {
      .environment = {{"ASAN_OPTIONS", std::string(asan_options != nullptr ? asan_options : "") +
                                           ":detect_leaks=0"}},
      .launcher = launcher};
}

// Standard error less the lines strace writes there itself, such as its
// note that a return value it injects is clipped for 32-bit programs.
std::string without_strace_notes(const std::string& err) {
  const std::string note = std::string(SENTENCE_REPORT_STRACE) + ": ";
  std::istringstream lines(err);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(note)) {
      kept += line + '\n';
    }
  }
  return kept;
}

// glibc writes standard output with write(2), musl with writev(2).
const std::string writes = "write,writev";

// What a first run under strace shows: why strace cannot be used here, or
// that it runs but does not trace, which fails every test that needs it;
// both empty where it traces the program.
struct StraceTrial {
  std::string cannot_run{};
  std::string broken{};
};

StraceTrial try_strace() {
  if (std::string(SENTENCE_REPORT_STRACE).empty()) {
    return {.cannot_run = "the build found no strace when it was configured (Debian: strace)"};
  }
  // As tests/harness/require_tool.sh has it: a tool that does not answer its
  // version query cannot be used.
  const std::string strace = SENTENCE_REPORT_STRACE;
  const Outcome version = run_program(strace, {.arguments = {"--version"}, .machine_tool = true});
  if (!version.exited || version.exit_status != 0) {
    std::string why = "'";
    why.append(strace).append("' was not found, or does not answer --version (Debian: strace)");
    return {.cannot_run = why};
  }
  // strace writes what it traces on standard error; a write to standard
  // output there is the sign that it traced the program.
  const Outcome run = run_program(program, under_strace({"-e", "trace=" + writes}));
  if (!run.exited || run.exit_status != 0) {
    return {.cannot_run = "strace cannot trace the program here: " + run.err};
  }
  const bool traced = run.err.starts_with("write(1, ") || run.err.starts_with("writev(1, ");
  if (run.out != report || !traced) {
    return {.broken = "'" + strace + "' ran, but did not trace the program: it wrote '" + run.out +
                      "', and on standard error '" + run.err + "'"};
  }
  return {};
}

// Runs the program under strace, its standard output a file of its own.
class UnderStrace : public testing::Test {
 protected:
  void SetUp() override {
    static const StraceTrial trial = try_strace();
    if (!trial.cannot_run.empty()) {
      END_AS_CANNOT_RUN(trial.cannot_run);
    }
    ASSERT_EQ(trial.broken, "");
    std::string pattern = testing::TempDir() + "sentence-report-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr)
        << "mkdtemp: " << std::strerror(errno);  // NOLINT(concurrency-mt-unsafe)
    directory_ = pattern;
  }

  void TearDown() override {
    if (!directory_.empty()) {
      ::unlink(output_file().c_str());
      ::unlink(trace_file().c_str());
      ::rmdir(directory_.c_str());
    }
  }

  // Only the calls on the output file are traced and counted.
  [[nodiscard]] Outcome run_traced(const std::vector<std::string>& options) const {
    std::vector<std::string> all = {"-o", trace_file(), "-P", output_file()};
    all.insert(all.end(), options.begin(), options.end());
    Invocation invocation = under_strace(all);
    invocation.output = Output::file;
    invocation.output_file = output_file();
    Outcome run = run_program(program, invocation);
    run.err = without_strace_notes(run.err);
    return run;
  }

  [[nodiscard]] std::string output_file() const { return directory_ + "/out"; }
  [[nodiscard]] std::string trace_file() const { return directory_ + "/trace"; }

 private:
  std::string directory_;
};

struct InjectedFault {
  const char* name;
  std::vector<std::string> injections;  // strace's faults: which calls fail, and how
  int reason;                           // the errno the program reports
  std::size_t lost;  // the line of the report that never arrives, from 1; 0: none
};

void PrintTo(const InjectedFault& c, std::ostream* os) {
  for (const std::string& injection : c.injections) {
    *os << injection << ' ';
  }
}

const InjectedFault injected_faults[] = {
    {"count_line", {writes + ":error=EIO:when=1"}, EIO, 1},
    {"word_am", {writes + ":error=EIO:when=2"}, EIO, 2},
    {"word_plecat", {writes + ":error=EIO:when=3"}, EIO, 3},
    {"word_la", {writes + ":error=EIO:when=4"}, EIO, 4},
    {"word_mare", {writes + ":error=EIO:when=5"}, EIO, 5},
    {"final_line", {writes + ":error=EIO:when=6"}, EIO, 6},
    {"final_line_disk_full", {writes + ":error=ENOSPC:when=6"}, ENOSPC, 6},
    {"close", {"close:error=EIO"}, EIO, 0},
    // A close that fails without giving a reason: a return that the C
    // library takes for a failed close, though not for an error number,
    // leaves errno as it was.
    {"close_without_reason", {"close:retval=-4096"}, EIO, 0},
    // Two failures: the first one's reason is the one reported.
    {"write_then_close", {writes + ":error=EIO:when=2", "close:error=ENOSPC"}, EIO, 2},
    // A return that the C library takes for a failed write, though not
    // for an error number: the error flag is set and errno is left as it
    // was.
    {"no_reason_given", {writes + ":retval=-4096:when=2"}, EIO, 2},
    // The same, after a call that left a reason in errno and failed
    // nothing: glibc looks at the output file before its first write, and
    // goes on where it cannot. That reason is none of the write's, and must
    // not be reported. (musl makes no such call, and errno stays 0.)
    {"no_reason_given_after_an_old_one",
     {"%fstat:error=EACCES", writes + ":retval=-4096:when=2"},
     EIO,
     2},
};

class InjectedFaultTest : public UnderStrace, public testing::WithParamInterface<InjectedFault> {};

// One lost write, wherever it falls, is reported; the lines around it
// still arrive.
TEST_P(InjectedFaultTest, IsReportedWithStatusOne) {
  const InjectedFault& c = GetParam();
  std::vector<std::string> options;
  for (const std::string& injection : c.injections) {
    options.insert(options.end(), {"-e", "inject=" + injection});
  }
  const Outcome run = run_traced(options);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, write_error_line(c.reason));
  std::string arrived;
  for (std::size_t line = 1; line <= report_lines.size(); ++line) {
    if (line != c.lost) {
      arrived += report_lines[line - 1];
    }
  }
  EXPECT_EQ(run.out, arrived);
}

INSTANTIATE_TEST_SUITE_P(Calls, InjectedFaultTest, testing::ValuesIn(injected_faults), CaseName());

// The sizes that strace shows the writes returned, in order.
std::vector<std::size_t> write_sizes(const std::string& trace) {
  std::vector<std::size_t> sizes;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("write")) {
      sizes.push_back(std::stoul(line.substr(line.rfind(" = ") + 3)));
    }
  }
  return sizes;
}

// A reader sees each line as soon as it ends: the report leaves the
// program in six writes, each a whole line, the last without a line end.
TEST_F(UnderStrace, WritesTheReportOneLineAWrite) {
  const Outcome run = run_traced({"-e", "trace=" + writes});
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.exit_status, 0);
  ASSERT_EQ(run.out, report);
  std::vector<std::string> written;
  std::size_t start = 0;
  for (const std::size_t size : write_sizes(read_text_file(trace_file()))) {
    written.push_back(run.out.substr(start, size));
    start += size;
  }
  EXPECT_EQ(written, report_lines);
}

}  // namespace
