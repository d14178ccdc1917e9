// ProgramRun: starts a program as a process of its own, in its folder, its output to files, and
// waits for it at most a given wall-clock time; a program that takes longer is killed (by its
// process id, the one this call started) and reported as hung.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace monkey {

struct ProgramOutcome {
    bool started = false;
    bool hung = false;   // killed at the deadline
    int exitCode = -1;   // when it exited
    int signal = 0;      // when a signal ended it
    double seconds = 0;  // wall-clock time it ran
};

/// Runs `program` with `args` in `dir`, standard output and error to dir/stdout.txt and
/// dir/stderr.txt, with `pathPrefix` (if any) put in front of PATH; waits at most `timeoutSeconds`.
ProgramOutcome runProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& dir, double timeoutSeconds,
                          const std::string& pathPrefix = "");

}  // namespace monkey
