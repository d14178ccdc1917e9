/*
 * Lists what the book owns in a data folder by collecting candidate names first and keeping those
 * present on disk. The two-argument form does the work; the other looks up and parses the manifest
 * and passes null when that fails, which only leaves out the package's own entries. Nothing is
 * deleted here, but a caller may remove what is returned, so each name added to the list widens
 * what can be removed.
 */
#include "install/InstalledFiles.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "install/LoadScene.h"
#include "install/PackageManifest.h"
#include "install/PackageRecord.h"
#include "install/PackageUnpacker.h"
#include "install/ZipEntryName.h"

namespace fs = std::filesystem;

std::vector<std::string> installedFilesIn(const std::string& dataDir, const PackageManifest* manifest) {
    const fs::path dir(dataDir);
    const std::string settings = engine::SettingsStore::kFileName;
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a missing or unreadable folder
    // gives an empty list.
    if (!fs::is_regular_file(dir / settings, error)) return {};

    const std::string record = kPackageRecordFileName;
    std::vector<std::string> names = {settings,
                                      settings + ".tmp",
                                      settings + ".corrupt",
                                      LoadScene::kPackageFileName,
                                      PackageUnpacker::kStagingFolderName,
                                      record,
                                      record + ".tmp"};
    if (manifest) {
        // Entries such as a/1.png and a/2.png share the top-level name a, which the set keeps once
        // and in sorted order.
        std::set<std::string> topLevel;
        for (const auto& [name, size] : manifest->entries) {
            std::string_view first = firstComponent(name);
            if (!first.empty()) topLevel.emplace(first);
        }
        names.insert(names.end(), topLevel.begin(), topLevel.end());
    }
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        // symlink_status looks at the link itself, so a link whose target is gone is still listed.
        if (fs::exists(fs::symlink_status(dir / name, error))) kept.push_back((dir / name).string());
    }
    return kept;
}

std::vector<std::string> installedFilesIn(const std::string& dataDir) {
    auto text = engine::FileUtils::instance().getStringFromFile(kPackageManifestFileName);
    std::optional<PackageManifest> manifest = text ? parsePackageManifest(*text) : std::nullopt;
    return installedFilesIn(dataDir, manifest ? &*manifest : nullptr);
}
