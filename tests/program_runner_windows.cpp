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
  if (CreatePipe(&p.read, &p.write, &inherit, 0) == 0) {
    fail("CreatePipe");
  }
  if (SetHandleInformation(child_reads ? p.write : p.read, HANDLE_FLAG_INHERIT, 0) == 0) {
    fail("SetHandleInformation");
  }
  return p;
}

// An inheritable handle on an existing file or device.
HANDLE open_inheritable(const char* path, DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE h = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                         0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    fail(std::string("CreateFile ") + path);
  }
  return h;
}

// wine maps the Linux root to drive Z:, and so reaches /dev/full, a device
// on which every write fails for want of space. Windows has no such device.
bool under_wine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
constexpr const char* wine_full_device = "Z:\\dev\\full";

// The child's standard output, and the parent's end of it when captured.
struct ChildOutput {
  HANDLE child = nullptr;  // stays null for Output::closed: no handle at all
  HANDLE parent = nullptr;
};

ChildOutput open_child_output(Output output) {
  ChildOutput o;
  switch (output) {
    case Output::pipe: {
      const Pipe p = make_pipe(false);
      o.child = p.write;
      o.parent = p.read;
      break;
    }
    case Output::broken_pipe: {
      const Pipe p = make_pipe(false);
      CloseHandle(p.read);  // closed before the child exists: no reader at all
      o.child = p.write;
      break;
    }
    case Output::full_device:
      o.child = open_inheritable(wine_full_device, GENERIC_WRITE);
      break;
    case Output::closed:
      break;
    case Output::file:
    case Output::terminal:
      throw std::invalid_argument(unsupported({.output = output}));
  }
  return o;
}

std::string read_all(HANDLE h) {
  std::string data;
  char chunk[4096];
  DWORD n = 0;
  while (ReadFile(h, chunk, sizeof chunk, &n, nullptr) != 0 && n > 0) {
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

std::string unsupported(const Invocation& invocation) {
  if (invocation.output == Output::terminal) {
    return "needs a POSIX pseudo-terminal";
  }
  if (invocation.output == Output::full_device && !under_wine()) {
    return "Windows has no full device; only wine reaches Linux's /dev/full, as Z:\\dev\\full";
  }
  if (invocation.output == Output::file || !invocation.launcher.empty() ||
      invocation.ignore_sigpipe) {
    return "output files, launchers and SIGPIPE are for POSIX runs";
  }
  return "";
}

Outcome run_program(const std::string& program, const Invocation& invocation) {
  if (const std::string why = unsupported(invocation); !why.empty()) {
    throw std::invalid_argument(why);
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
    child_in = open_inheritable("NUL", GENERIC_READ);
  }
  const ChildOutput out = open_child_output(invocation.output);
  const Pipe err = make_pipe(false);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = out.child;
  startup.hStdError = err.write;
  PROCESS_INFORMATION process{};
  {
    const ScopedEnvironment environment(invocation);
    if (CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process) == 0) {
      fail("CreateProcess " + command_line);
    }
  }
  CloseHandle(process.hThread);
  CloseHandle(child_in);
  if (out.child != nullptr) {
    CloseHandle(out.child);
  }
  CloseHandle(err.write);

  // The report is far smaller than a pipe's buffer, so the child never
  // waits for the parent to read: its streams are read once it has ended.
  const DWORD deadline_ms = program_deadline_seconds * 1000;
  const bool finished = WaitForSingleObject(process.hProcess, deadline_ms) == WAIT_OBJECT_0;
  if (!finished) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  Outcome outcome;
  if (out.parent != nullptr) {
    outcome.out = read_all(out.parent);
    CloseHandle(out.parent);
  }
  outcome.err = read_all(err.read);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(err.read);
  if (in.write != nullptr) {
    CloseHandle(in.write);
  }
  if (!finished) {
    throw std::runtime_error(did_not_finish(program));
  }

  outcome.exited = true;
  outcome.exit_status = static_cast<int>(status);
  return outcome;
}
