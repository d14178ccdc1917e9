// DataReset: --reset. The program names what it keeps in its data directory; this asks on a
// terminal whether to remove it (--yes removes without asking) and removes it, so that the next
// start is a first run. Off a terminal and without --yes nothing is removed: a script never loses
// a reader's settings by accident.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace desktop {

/// What a reset did: removed the files (the run goes on, afresh), found nothing to remove (goes
/// on), or ended the run with `exitStatus`.
struct ResetOutcome {
    bool goOn = true;
    int exitStatus = 0;
};

/// Removes `kept` (paths in `dataDir`). `answers` is the terminal to ask on, or null when there
/// is none; the question and the messages go to `messages`, each line starting with `program`.
ResetOutcome resetDataDirectory(const std::string& program, const std::string& dataDir,
                                const std::vector<std::string>& kept, bool yes, std::FILE* answers,
                                std::FILE* messages);

}  // namespace desktop
