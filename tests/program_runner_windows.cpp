#include <windows.h>

#include <stdexcept>
#include <string>

#include "program_runner.hpp"

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + " failed with Windows error " + std::to_string(GetLastError()));
}

// A pipe whose child end is inherited and whose parent end is not.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

Pipe make_pipe(bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Pipe p;
  if (!CreatePipe(&p.read, &p.write, &inherit, 0)) {
    fail("CreatePipe");
  }
  if (!SetHandleInformation(child_reads ? p.write : p.read, HANDLE_FLAG_INHERIT, 0)) {
    fail("SetHandleInformation");
  }
  return p;
}

HANDLE open_null_input() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE h = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    fail("CreateFile NUL");
  }
  return h;
}

std::string read_all(HANDLE h) {
  std::string data;
  char chunk[4096];
  DWORD n = 0;
  while (ReadFile(h, chunk, sizeof chunk, &n, nullptr) && n > 0) {
    data.append(chunk, n);
  }
  return data;  // ERROR_BROKEN_PIPE: the child closed its end
}

std::string quoted(const std::string& word) { return '"' + word + '"'; }

// Sets the extra variables for the child to inherit, and takes them back.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Invocation& invocation) : invocation_(invocation) {
    for (const auto& [name, value] : invocation_.environment) {
      SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
  }
  ~ScopedEnvironment() {
    for (const auto& entry : invocation_.environment) {
      SetEnvironmentVariableA(entry.first.c_str(), nullptr);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const Invocation& invocation_;
};

}  // namespace

Outcome run_program(const std::string& program, const Invocation& invocation) {
  if (invocation.output != Output::pipe) {
    throw std::invalid_argument("only a captured standard output exists on Windows");
  }
  // The arguments the tests pass hold no quotes, so plain quoting suffices.
  std::string command_line = quoted(program);
  for (const auto& argument : invocation.arguments) {
    command_line += ' ' + quoted(argument);
  }

  Pipe in{};
  HANDLE child_in = nullptr;
  if (invocation.input == Input::open_pipe) {
    in = make_pipe(true);
    child_in = in.read;
  } else {
    child_in = open_null_input();
  }
  const Pipe out = make_pipe(false);
  const Pipe err = make_pipe(false);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = out.write;
  startup.hStdError = err.write;
  PROCESS_INFORMATION process{};
  {
    const ScopedEnvironment environment(invocation);
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
      fail("CreateProcess " + command_line);
    }
  }
  CloseHandle(process.hThread);
  CloseHandle(child_in);
  CloseHandle(out.write);
  CloseHandle(err.write);

  Outcome outcome;
  // The report is far smaller than a pipe's buffer, so reading one stream
  // to its end before the other cannot stall the child.
  outcome.out = read_all(out.read);
  outcome.err = read_all(err.read);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(out.read);
  CloseHandle(err.read);
  if (in.write != nullptr) {
    CloseHandle(in.write);
  }

  outcome.exited = true;
  outcome.exit_status = static_cast<int>(status);
  return outcome;
}
