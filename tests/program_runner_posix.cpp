#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_runner.hpp"

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));  // NOLINT(concurrency-mt-unsafe)
}

void make_pipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    fail("pipe");
  }
}

std::string read_all(int fd) {
  std::string data;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      data.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0 || errno == EIO) {
      // EIO is how a terminal's master side reports that the child hung up.
      return data;
    } else if (errno != EINTR) {
      fail("read");
    }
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
  if (invocation.output == Output::terminal) {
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
  std::string data = read_all(fd);
  ::close(fd);
  return data;
}

}  // namespace

std::string unsupported(const Invocation& /*invocation*/) { return ""; }

Outcome run_program(const std::string& program, const Invocation& invocation) {
  std::vector<std::string> words = invocation.launcher;
  words.push_back(program);
  words.insert(words.end(), invocation.arguments.begin(), invocation.arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  std::transform(words.begin(), words.end(), std::back_inserter(argv),
                 [](std::string& word) { return word.data(); });
  argv.push_back(nullptr);

  Streams s = open_streams(invocation);
  const pid_t pid = ::fork();
  if (pid < 0) {
    fail("fork");
  }
  if (pid == 0) {
    become_program(argv.data(), invocation, s);
  }

  for (int fd : {s.child_in, s.child_out, s.child_err}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  Outcome outcome;
  // The report is far smaller than a pipe's buffer, so reading one stream
  // to its end before the other cannot stall the child.
  if (s.parent_out >= 0) {
    outcome.out = read_all(s.parent_out);
  }
  outcome.err = read_all(s.parent_err);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      fail("waitpid");
    }
  }
  for (int fd : {s.held_in, s.parent_out, s.parent_err}) {
    if (fd >= 0) {
      ::close(fd);
    }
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
