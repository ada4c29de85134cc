// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The runner of the built programs, which every test that runs one goes
// through: what it can give a program, and what it hands back.

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Each program runs as a child process, the way a shell or a caller would
// run it, and everything it leaves behind is collected.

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
  // What a user at a terminal has. On POSIX a pseudo-terminal, shared with
  // standard error; on Windows a console screen buffer, and a second one
  // for standard error, so that the report and an error stay apart.
  terminal,
};

struct Invocation {
  std::vector<std::string> arguments{};
  Input input = Input::null_device;
  Output output = Output::pipe;
  std::vector<std::pair<std::string, std::string>> environment{};  // added to ours
  std::string output_file{};                                       // with Output::file
  std::vector<std::string> launcher{};  // runs the program, as in `strace ... program` (POSIX)
  bool ignore_sigpipe = false;          // the caller starts it with SIGPIPE ignored (POSIX)
  // The program is one of this machine's own tools, not one of the build's:
  // no emulator goes before it in a cross build (POSIX).
  bool machine_tool = false;
};

// What a Windows console showed when the child ended: its text row by
// row, each row without its trailing blanks and the blank rows at the end
// left out, and where the cursor stood, counted from 0.
struct Screen {
  std::vector<std::string> rows{};
  int cursor_row = 0;
  int cursor_column = 0;
};

struct Outcome {
  bool exited = false;   // ended by returning from main or exit
  int exit_status = -1;  // when exited
  int signal = 0;        // when killed by a signal (POSIX)
  std::string out;       // standard output; with a POSIX terminal, all it showed
  std::string err;       // standard error
  Screen out_screen{};   // with a terminal on Windows: standard output's console
  Screen err_screen{};   // with a terminal on Windows: standard error's console
};

// Why the invocation cannot run here, or empty when it can: a test ends
// with this reason as one that cannot run (cannot_run.hpp).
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
