// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The runner of the built programs on POSIX: fork and exec, with pipes, a
// file, /dev/full or a pseudo-terminal for the streams, and a deadline.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "emulator.hpp"
#include "program_runner.hpp"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));  // NOLINT(concurrency-mt-unsafe)
}

void make_pipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    fail("pipe");
  }
}

// Reads what is there on fd into data; false once the writer has gone.
bool read_some(int fd, std::string& data) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      data.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
    // EIO is how a terminal's master side reports that the child hung up.
    if (n == 0 || errno == EIO) {
      return false;
    }
    if (errno != EINTR) {
      fail("read");
    }
  }
}

// A stream of the child's that the parent reads to its end.
struct Capture {
  int fd;
  std::string* data;
};

// Reads every capture to its end; false if the deadline came first.
bool read_until(std::vector<Capture> captures, Clock::time_point deadline) {
  while (!captures.empty()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    std::vector<pollfd> polled(captures.size());
    const auto for_reading = [](const Capture& c) { return pollfd{c.fd, POLLIN, 0}; };
    std::ranges::transform(captures, polled.begin(), for_reading);
    if (::poll(polled.data(), polled.size(), static_cast<int>(left)) < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("poll");
    }
    for (std::size_t i = polled.size(); i-- > 0;) {
      if (polled[i].revents != 0 && !read_some(captures[i].fd, *captures[i].data)) {
        captures.erase(captures.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  return true;
}

// Waits for the child to end; false if the deadline came first.
bool wait_until(pid_t pid, int& status, Clock::time_point deadline) {
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      return true;
    }
    if (ended < 0 && errno != EINTR) {
      fail("waitpid");
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The child's end of each standard stream, and the parent's end where the
// parent reads or holds one.
struct Streams {
  int child_in = -1;
  int held_in = -1;  // writing end of a held-open input pipe
  int child_out = -1;
  int parent_out = -1;
  int child_err = -1;
  int parent_err = -1;
  std::string terminal_name;
};

Streams open_streams(const Invocation& invocation) {
  Streams s;
  if (invocation.input == Input::open_pipe) {
    int ends[2];
    make_pipe(ends);
    s.child_in = ends[0];
    s.held_in = ends[1];
  } else {
    s.child_in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (s.child_in < 0) {
      fail("open /dev/null");
    }
  }
  int err[2];
  make_pipe(err);
  s.parent_err = err[0];
  s.child_err = err[1];

  switch (invocation.output) {
    case Output::pipe: {
      int ends[2];
      make_pipe(ends);
      s.parent_out = ends[0];
      s.child_out = ends[1];
      break;
    }
    case Output::file:
      s.child_out =
          ::open(invocation.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (s.child_out < 0) {
        fail("open " + invocation.output_file);
      }
      break;
    case Output::full_device:
      s.child_out = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
      if (s.child_out < 0) {
        fail("open /dev/full");
      }
      break;
    case Output::closed:
      break;
    case Output::broken_pipe: {
      int ends[2];
      make_pipe(ends);
      ::close(ends[0]);  // closed before the child exists: no reader at all
      s.child_out = ends[1];
      break;
    }
    case Output::terminal: {
      s.parent_out = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (s.parent_out < 0 || ::grantpt(s.parent_out) != 0 || ::unlockpt(s.parent_out) != 0) {
        fail("posix_openpt");
      }
      s.terminal_name = ::ptsname(s.parent_out);  // NOLINT(concurrency-mt-unsafe)
      break;
    }
  }
  return s;
}

// In the child: only async-signal-safe calls until exec, apart from
// setenv. The tests run on one thread, where that and every other call
// flagged as not thread-safe below are safe.
[[noreturn]] void become_program(char* const argv[], const Invocation& invocation,
                                 const Streams& s) {
  // A shell starts every command with the default action for SIGPIPE,
  // whatever the test runner chose for itself; some callers ignore it.
  ::signal(SIGPIPE, invocation.ignore_sigpipe ? SIG_IGN : SIG_DFL);
  for (const auto& [name, value] : invocation.environment) {
    ::setenv(name.c_str(), value.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
  }
  int out = s.child_out;
  int err = s.child_err;
  // A group of its own, so that a launcher and the program under it can be
  // killed together; a session, as on a terminal, is a group as well.
  if (invocation.output != Output::terminal) {
    ::setpgid(0, 0);
  } else {
    ::setsid();
    out = ::open(s.terminal_name.c_str(), O_RDWR);  // becomes the controlling terminal
    err = out;
  }
  ::dup2(s.child_in, STDIN_FILENO);
  if (out >= 0) {
    ::dup2(out, STDOUT_FILENO);
  } else {
    ::close(STDOUT_FILENO);
  }
  ::dup2(err, STDERR_FILENO);
  for (int fd : {s.held_in, s.parent_out, s.parent_err}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  ::execv(argv[0], argv);
  ::_exit(127);
}

std::string read_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fail("open " + path);
  }
  std::string data;
  while (read_some(fd, data)) {
  }
  ::close(fd);
  return data;
}

}  // namespace

std::string unsupported(const Invocation& /*invocation*/) { return ""; }

Outcome run_program(const std::string& program, const Invocation& invocation) {
  // A cross build's program runs under its emulator, after any launcher:
  // strace ... -- qemu-... program.
  std::vector<std::string> words = invocation.launcher;
  if (!invocation.machine_tool) {
    words.insert(words.end(), emulator.begin(), emulator.end());
  }
  words.push_back(program);
  words.insert(words.end(), invocation.arguments.begin(), invocation.arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // execv takes char*, which only a string that is not const hands out.
  // cppcheck-suppress constParameterReference
  const auto writable = [](std::string& word) { return word.data(); };
  std::ranges::transform(words, std::back_inserter(argv), writable);
  argv.push_back(nullptr);

  Streams s = open_streams(invocation);
  const pid_t pid = ::fork();
  if (pid < 0) {
    fail("fork");
  }
  if (pid == 0) {
    become_program(argv.data(), invocation, s);
  }
  if (invocation.output != Output::terminal) {
    ::setpgid(pid, pid);  // as the child does, whichever comes first
  }

  for (int fd : {s.child_in, s.child_out, s.child_err}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  Outcome outcome;
  std::vector<Capture> captures = {{s.parent_err, &outcome.err}};
  if (s.parent_out >= 0) {
    captures.push_back({s.parent_out, &outcome.out});
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(program_deadline_seconds);
  int status = 0;
  const bool finished = read_until(captures, deadline) && wait_until(pid, status, deadline);
  if (!finished) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  for (int fd : {s.held_in, s.parent_out, s.parent_err}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  if (!finished) {
    throw std::runtime_error(did_not_finish(program));
  }
  if (invocation.output == Output::file) {
    outcome.out = read_file(invocation.output_file);
  }
  outcome.exited = WIFEXITED(status);
  if (outcome.exited) {
    outcome.exit_status = WEXITSTATUS(status);
  }
  if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}
