// What a run's log and standard error tell of faults: the log lines of files the book looked for
// and did not find, and the lines in which AddressSanitizer or UndefinedBehaviorSanitizer report.
// Shared by the in-process tests, the end-to-end tests and the random-input runner.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace support {

/// Whether a log line tells of a file (picture, sheet, frame, timeline, sound) not found.
inline bool isMissingFileLine(const std::string& line) {
    const char* signs[] = {"cannot load image",           "sprite frame not found",
                           "cannot load sprite sheet",    "timeline: file not found",
                           "timeline: picture not found", "timeline: sprite frame not cached",
                           "timeline: cannot load",       "audio: cannot load"};
    for (const char* sign : signs)
        if (line.find(sign) != std::string::npos) return true;
    return false;
}

/// The lines of a log that tell of a file not found.
inline std::vector<std::string> missingFileLines(const std::string& log) {
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (isMissingFileLine(line)) found.push_back(line);
    return found;
}

/// The lines of a program's standard error in which a sanitizer reports a fault.
inline std::vector<std::string> sanitizerReports(const std::string& stderrText) {
    std::vector<std::string> found;
    std::istringstream in(stderrText);
    for (std::string line; std::getline(in, line);)
        if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos)
            found.push_back(line);
    return found;
}

}  // namespace support
