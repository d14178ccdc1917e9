/*
 * Lists the paths in a data directory that belong to the book: the fixed names first, then the
 * ".csb" files in sorted order. The settings file is the proof of ownership, so without it the
 * list is empty.
 */
#include "app/host/desktop/BookDataFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/SettingsStore.h"

namespace fs = std::filesystem;

std::vector<std::string> bookFilesIn(const std::string& dataDir) {
    const fs::path dir(dataDir);
    const std::string settings = engine::SettingsStore::kFileName;
    std::error_code error;
    if (!fs::is_regular_file(dir / settings, error)) return {};

    std::vector<std::string> kept;
    for (const std::string& name :
         {settings, settings + ".tmp", settings + ".corrupt", std::string("astrelle.zip"),
          std::string("Images"), std::string("Sound")}) {
        // symlink_status() looks at a link itself, so a link whose target is gone is still listed.
        if (fs::exists(fs::symlink_status(dir / name, error))) kept.push_back((dir / name).string());
    }
    std::vector<std::string> timelines;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".csb" && !entry.is_directory(error))
            timelines.push_back(entry.path().string());
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(timelines.begin(), timelines.end());
    kept.insert(kept.end(), timelines.begin(), timelines.end());
    return kept;
}
