// Log: printf-style lines of two kinds. Debug lines tell what the program does ("file path: ...");
// warnings tell of something the person running it should know (a missing file, a failed write, no
// sound device). Every line goes to the log file once one is set and to the sink; the console
// (stderr) shows the warnings, and the debug lines too when it is verbose.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

/// Writes one debug line (a newline is added). Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one warning line. Thread-safe.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Also write every line to this file (appending); an empty path stops writing to a file.
bool setLogFile(const std::string& path);
/// Turns the stderr copy on or off (tests keep their output quiet).
void setLogToStderr(bool enabled);
/// Whether stderr shows the debug lines as well as the warnings (off by default).
void setConsoleVerbose(bool verbose);
/// Called with every line, for tests that check what was logged; null removes it.
void setLogSink(void (*sink)(const std::string& line));

}  // namespace engine
