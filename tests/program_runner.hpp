#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Runs the built sentence-report as a child process, the way a shell or a
// caller would, and collects everything it leaves behind.

enum class Input : std::uint8_t {
  null_device,  // standard input reads as empty
  open_pipe,    // a pipe whose writing end stays open until the child ends
};

enum class Output : std::uint8_t {
  pipe,         // captured
  file,         // a regular file at output_file, read back when the child ends (POSIX)
  full_device,  // every write fails for want of space: /dev/full, which wine also reaches
  closed,       // no standard output at all: descriptor 1 not open, or no handle
  broken_pipe,  // a pipe whose reading end was closed before the child started
  terminal,     // a pseudo-terminal, shared with standard error (POSIX)
};

struct Invocation {
  std::vector<std::string> arguments{};
  Input input = Input::null_device;
  Output output = Output::pipe;
  std::vector<std::pair<std::string, std::string>> environment{};  // added to ours
  std::string output_file{};                                       // with Output::file
  std::vector<std::string> launcher{};  // runs the program, as in `strace ... program` (POSIX)
  bool ignore_sigpipe = false;          // the caller starts it with SIGPIPE ignored (POSIX)
};

struct Outcome {
  bool exited = false;   // ended by returning from main or exit
  int exit_status = -1;  // when exited
  int signal = 0;        // when killed by a signal (POSIX)
  std::string out;       // standard output; with a terminal, all it showed
  std::string err;       // standard error
};

// Why this platform cannot run the invocation, or empty when it can; a
// test skips with this reason.
std::string unsupported(const Invocation& invocation);

// How long a run may take. The program needs milliseconds, under wine,
// strace and the sanitizers well under a second; one that is still running
// after this is killed, so that a hang fails its test instead of stalling
// the suite.
inline constexpr int program_deadline_seconds = 10;

inline std::string did_not_finish(const std::string& program) {
  return program + " did not finish within " + std::to_string(program_deadline_seconds) +
         " s, and was killed";
}

// program is the path of the executable; on Windows a bare file name is
// looked up beside the running test first. Throws for an invocation that
// unsupported() turns down, and for a program that did not finish within
// the deadline.
Outcome run_program(const std::string& program, const Invocation& invocation);
