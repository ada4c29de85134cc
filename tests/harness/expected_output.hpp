// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// What the program must write, as its caller receives it on this platform:
// the report, its lines, and the line that says a write failed.

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_runner.hpp"
// report_rows, made from tests/harness/report.txt: the report as a screen
// shows it, a row a line: the count line, the word lines and the final line.
#include "report_rows.hpp"

#ifdef _WIN32
// The Windows C runtime writes text mode streams, so each line end
// reaches a pipe or a file as CR LF.
inline const std::string line_end = "\r\n";
#else
inline const std::string line_end = "\n";
#endif

// The report's rows joined, each but the final one ended by end.
inline std::string report_with_line_ends(const std::string& end) {
  std::string joined;
  for (const std::string& row : report_rows) {
    joined += (joined.empty() ? "" : end) + row;
  }
  return joined;
}

// The report's lines, each a write of its own: every row but the final
// one ends with a line end.
inline const std::vector<std::string> report_lines = [] {
  std::vector<std::string> lines = report_rows;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    lines[i] += line_end;
  }
  return lines;
}();

inline const std::string report = report_with_line_ends(line_end);

// The one line on standard error of a report that could not be written,
// with the text that the program's own C library gives for the reason.
inline std::string write_error_line(int reason) {
  const Outcome words =
      run_program(SENTENCE_REPORT_C_LIBRARY_REASON, {.arguments = {std::to_string(reason)}});
  if (!words.exited || words.exit_status != 0) {
    throw std::runtime_error("c-library-reason failed: " + words.err);
  }
  return "sentence-report: write error: " + words.out + line_end;
}
