// Debug log: printf-style lines to stderr, and also to a file once one is set.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

/// Writes one line (a newline is added). Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

/// Also write every line to this file (appending); an empty path stops writing to a file.
bool setLogFile(const std::string& path);
/// Turns the stderr copy on or off (tests keep their output quiet).
void setLogToStderr(bool enabled);
/// Called with every line, for tests that check what was logged; null removes it.
void setLogSink(void (*sink)(const std::string& line));

}  // namespace engine
