/*
 * Asks, if need be, before deleting the kept paths, and tells the caller whether the run goes on.
 * Having nothing to remove or removing everything lets it go on; a refusal ends it with status 0,
 * a missing terminal with 2 and a failed removal with 1.
 */
#include "desktop/DataReset.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

bool saysYes(std::FILE* answers) {
    char line[64] = {};
    // End of input counts as no.
    if (!std::fgets(line, sizeof line, answers)) return false;
    std::string answer(line);
    // Trailing blanks and line ends are trimmed, so "yes \r\n" is accepted; an empty line is a no.
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r' || answer.back() == ' '))
        answer.pop_back();
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
}

std::string shown(const std::string& path) {
    return std::filesystem::is_directory(path) ? path + "/" : path;
}

}  // namespace

ResetOutcome resetDataDirectory(const std::string& program, const std::string& dataDir,
                                const std::vector<std::string>& kept, bool yes, std::FILE* answers,
                                std::FILE* messages) {
    const char* name = program.c_str();
    // Checked before `yes` and `answers`, so an empty list needs neither.
    if (kept.empty()) {
        std::fprintf(messages, "%s: --reset: nothing to remove in %s\n", name, dataDir.c_str());
        return {};
    }
    if (!yes) {
        if (!answers) {
            std::fprintf(messages,
                         "%s: --reset removes the installation and the settings in %s; add --yes to remove "
                         "them without being asked\n",
                         name, dataDir.c_str());
            return {false, kExitUsage};
        }
        std::fprintf(messages, "%s: --reset removes from %s:\n", name, dataDir.c_str());
        for (const std::string& path : kept) std::fprintf(messages, "  %s\n", shown(path).c_str());
        std::fprintf(messages, "Remove them? [y/N] ");
        std::fflush(messages);
        if (!saysYes(answers)) {
            std::fprintf(messages, "%s: nothing removed\n", name);
            return {false, 0};
        }
    }
    for (const std::string& path : kept) {
        std::error_code error;
        // A path that is already gone is not an error. A real failure stops the loop, and the
        // paths before it stay removed.
        std::filesystem::remove_all(path, error);
        if (error) {
            std::fprintf(messages, "%s: cannot remove %s: %s\n", name, path.c_str(), error.message().c_str());
            return {false, kExitFailure};
        }
    }
    std::fprintf(messages, "%s: removed the installation and the settings in %s\n", name, dataDir.c_str());
    return {};
}

}  // namespace desktop
