/*
 * Formats each line once, then hands it to stderr, the file and the sink under one mutex, so lines
 * from different threads do not mix. The setters take the same mutex, so a destination cannot
 * change halfway through a line.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex logMutex;
FILE* logFile = nullptr;
bool toStderr = true;
bool consoleVerbose = false;
void (*logSink)(const std::string&) = nullptr;

void write(bool warning, const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative n and so an empty line.
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);

    std::lock_guard lock(logMutex);
    if (toStderr && (warning || consoleVerbose)) std::fprintf(stderr, "%s\n", line.c_str());
    if (logFile) {
        std::fprintf(logFile, "%s\n", line.c_str());
        // Flushed per line, so the file is up to date even if the program crashes next.
        std::fflush(logFile);
    }
    // Called with the mutex held, which is not recursive: a sink must not log or call the setters.
    if (logSink) logSink(line);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(false, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(true, format, args);
    va_end(args);
}

bool setLogFile(const std::string& path) {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    // Cleared before opening, so after a failed open (false) file logging is simply off.
    logFile = nullptr;
    if (path.empty()) return true;
    logFile = std::fopen(path.c_str(), "a");
    return logFile != nullptr;
}

void setLogToStderr(bool enabled) {
    std::lock_guard lock(logMutex);
    toStderr = enabled;
}

void setConsoleVerbose(bool verbose) {
    std::lock_guard lock(logMutex);
    consoleVerbose = verbose;
}

void setLogSink(void (*sink)(const std::string&)) {
    std::lock_guard lock(logMutex);
    logSink = sink;
}

}  // namespace engine
