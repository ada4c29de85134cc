#pragma once

#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_runner.hpp"

// What the program is expected to write, as its caller receives it.

#ifdef _WIN32
// The Windows C runtime writes text mode streams, so each line end
// reaches a pipe or a file as CR LF.
inline const std::string line_end = "\r\n";
#else
inline const std::string line_end = "\n";
#endif

// The report's lines, each a write of its own: the count line, the word
// lines and the final line, which has no line end.
inline const std::vector<std::string> report_lines = {"contine 4 cuvinte" + line_end,
                                                      "Am" + line_end,
                                                      "plecat" + line_end,
                                                      "la" + line_end,
                                                      "mare" + line_end,
                                                      "Am plecat la mare"};

inline const std::string report =
    std::accumulate(report_lines.begin(), report_lines.end(), std::string());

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
