#pragma once

#include <cstring>
#include <string>

// What the program is expected to write, as its caller receives it.

#ifdef _WIN32
// The Windows C runtime writes text mode streams, so each line end
// reaches a pipe or a file as CR LF.
inline const std::string line_end = "\r\n";
#else
inline const std::string line_end = "\n";
#endif

inline const std::string report = "contine 4 cuvinte" + line_end + "Am" + line_end + "plecat" +
                                  line_end + "la" + line_end + "mare" + line_end +
                                  "Am plecat la mare";

// The one line on standard error of a report that could not be written,
// with the C library's text for the reason.
inline std::string write_error_line(int reason) {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the tests run on one thread
  return std::string("sentence-report: write error: ") + std::strerror(reason) + line_end;
}
