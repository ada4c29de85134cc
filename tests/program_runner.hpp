#pragma once

#include <string>
#include <utility>
#include <vector>

// Runs the built sentence-report as a child process, the way a shell or a
// caller would, and collects everything it leaves behind.

enum class Input {
  null_device,  // standard input reads as empty
  open_pipe,    // a pipe whose writing end stays open until the child ends
};

enum class Output {
  pipe,         // captured
  full_device,  // /dev/full: every write fails with ENOSPC (POSIX)
  closed,       // descriptor 1 is not open at all (POSIX)
  broken_pipe,  // a pipe nobody reads: the reader is gone (POSIX)
  terminal,     // a pseudo-terminal, shared with standard error (POSIX)
};

struct Invocation {
  std::vector<std::string> arguments{};
  Input input = Input::null_device;
  Output output = Output::pipe;
  std::vector<std::pair<std::string, std::string>> environment{};  // added to ours
};

struct Outcome {
  bool exited = false;   // ended by returning from main or exit
  int exit_status = -1;  // when exited
  int signal = 0;        // when killed by a signal (POSIX)
  std::string out;       // standard output; with a terminal, all it showed
  std::string err;       // standard error
};

// program is the path of the executable; on Windows a bare file name is
// looked up beside the running test first.
Outcome run_program(const std::string& program, const Invocation& invocation);
