// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// The runner of the built programs on Windows: CreateProcess, with pipes,
// NUL, a full device or console screen buffers for the streams, and a
// deadline.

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

// A new console screen buffer, or INVALID_HANDLE_VALUE. The test runner
// needs a console of its own to make one: under wine, only a program that
// runs on a terminal has one.
HANDLE new_screen(BOOL inheritable) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, inheritable};
  return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &attributes, CONSOLE_TEXTMODE_BUFFER, nullptr);
}

bool have_console() {
  HANDLE h = new_screen(FALSE);
  if (h == INVALID_HANDLE_VALUE) {
    return false;
  }
  CloseHandle(h);
  return true;
}

// A screen buffer that the child inherits.
HANDLE make_screen() {
  HANDLE h = new_screen(TRUE);
  if (h == INVALID_HANDLE_VALUE) {
    fail("CreateConsoleScreenBuffer");
  }
  return h;
}

// Every cell of the screen buffer, as a Screen.
Screen read_screen(HANDLE h) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(h, &info) == 0) {
    fail("GetConsoleScreenBufferInfo");
  }
  Screen screen{.cursor_row = info.dwCursorPosition.Y, .cursor_column = info.dwCursorPosition.X};
  std::string cells(static_cast<std::size_t>(info.dwSize.X), ' ');
  for (SHORT y = 0; y < info.dwSize.Y; ++y) {
    DWORD n = 0;
    if (ReadConsoleOutputCharacterA(h, cells.data(), static_cast<DWORD>(cells.size()), {0, y},
                                    &n) == 0) {
      fail("ReadConsoleOutputCharacter");
    }
    std::string row = cells.substr(0, n);
    row.erase(row.find_last_not_of(' ') + 1);
    screen.rows.push_back(row);
  }
  while (!screen.rows.empty() && screen.rows.back().empty()) {
    screen.rows.pop_back();
  }
  return screen;
}

// The child's standard output, and the parent's end of it when captured:
// the read end of a pipe, or the very screen buffer that the child writes.
struct ChildOutput {
  HANDLE child = nullptr;  // stays null for Output::closed: no handle at all
  HANDLE parent = nullptr;
  bool screen = false;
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
    case Output::terminal:
      o.child = o.parent = make_screen();
      o.screen = true;
      break;
    case Output::file:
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

// Closes the parent's copy of the child's end, unless the parent reads
// the child's output through that very handle, as with a screen buffer.
void close_child_end(const ChildOutput& o) {
  if (o.child != nullptr && !o.screen) {
    CloseHandle(o.child);
  }
}

// What the child left on one of its outputs; closes the parent's end.
void collect(const ChildOutput& o, std::string& text, Screen& screen) {
  if (o.parent == nullptr) {
    return;
  }
  if (o.screen) {
    screen = read_screen(o.parent);
  } else {
    text = read_all(o.parent);
  }
  CloseHandle(o.parent);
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
  if (invocation.output == Output::terminal && !have_console()) {
    return "the test runner has no console to make a screen buffer in; under wine it needs a "
           "terminal (tests/harness/on_a_terminal.sh)";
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
  const ChildOutput err =
      open_child_output(invocation.output == Output::terminal ? Output::terminal : Output::pipe);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = out.child;
  startup.hStdError = err.child;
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
  close_child_end(out);
  close_child_end(err);

  // The report is far smaller than a pipe's buffer, so the child never
  // waits for the parent to read: its streams are read once it has ended.
  const DWORD deadline_ms = program_deadline_seconds * 1000;
  const bool finished = WaitForSingleObject(process.hProcess, deadline_ms) == WAIT_OBJECT_0;
  if (!finished) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  Outcome outcome;
  collect(out, outcome.out, outcome.out_screen);
  collect(err, outcome.err, outcome.err_screen);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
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
