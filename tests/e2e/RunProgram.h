// Runs a program as a real process in a folder of its own and collects its exit status and its
// output, for the end-to-end tests.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ProgramResult {
    int exitCode = -1;
    std::string stdoutText;
    std::string stderrText;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// The ELF machine field of a program file, or 0.
inline unsigned elfMachine(const std::filesystem::path& program) {
    unsigned char header[20] = {};
    std::ifstream in(program, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') return 0;
    bool bigEndian = header[5] == 2;
    return bigEndian ? header[18] << 8u | header[19] : header[18] | header[19] << 8u;
}

/// The emulator that `program` runs under (its words, split at spaces): in a cross build, the
/// build's own programs (of this test program's machine) need it, the machine's tools do not.
inline std::vector<std::string> emulatorWords([[maybe_unused]] const std::string& program) {
    std::vector<std::string> words;
#ifdef ASTRELLE_TEST_EMULATOR
    if (elfMachine(program) != elfMachine("/proc/self/exe")) return words;
    std::istringstream line(ASTRELLE_TEST_EMULATOR);
    for (std::string word; line >> word;) words.push_back(word);
#endif
    return words;
}

/// Environment variables a run sets (a value) or removes (none).
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// Runs `program` with `args` in `workDir` (no shell is involved: arguments pass as they are), with
/// this process's environment changed by `environment`.
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& workDir, const Environment& environment = {}) {
    ProgramResult result;
    auto out = workDir / "stdout.txt", err = workDir / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : environment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (chdir(workDir.c_str()) != 0) _exit(127);
        // No terminal to answer on: a program that would ask must say so instead.
        if (!freopen("/dev/null", "r", stdin)) _exit(127);
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
        std::vector<std::string> words = emulatorWords(program);
        words.push_back(program);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.stdoutText = readFile(out);
    result.stderrText = readFile(err);
    return result;
}

/// A fresh folder for one test, under the system's temporary folder.
inline std::filesystem::path freshFolder(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("astrelle_e2e_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace e2e
