/*
 * Finishes an update that waits in the staging folder. The mark there is read first and decides
 * whether anything happens at all. Then the order matters: old files go, staged entries move in,
 * the file system is flushed, the record is written, and only then is the staging folder removed.
 * A failure on the way returns early and leaves staging and mark, so a later call can go through
 * the same steps again.
 */
#include "install/StagedUpdate.h"

#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "install/PackageUnpacker.h"

namespace {

/// "a/", "a/b/" for "a/b/c.png" (and for "a/b/").
std::set<std::string> foldersOf(const PackageManifest& manifest) {
    // Each slash ends one folder name: in "a/b/c.png" the slashes at 1 and 3 give the first 2 and
    // the first 4 characters. The set keeps a folder shared by several entries once.
    std::set<std::string> folders;
    for (const auto& [name, size] : manifest.entries)
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            folders.insert(name.substr(0, slash + 1));
    return folders;
}

/// The files of the old edition that the new one lacks go, and then their folders when empty.
void removeWhatTheNewEditionLacks(const std::string& storagePath, const PackageManifest& old,
                                  const PackageManifest& current) {
    // Names ending in "/" are folders and wait for rmdir below. The result of unlink is ignored,
    // so a file already removed by an interrupted switch does not stop this one.
    for (const auto& [name, size] : old.entries)
        if (name.back() != '/' && !current.entries.count(name)) ::unlink((storagePath + name).c_str());
    const std::set<std::string> kept = foldersOf(current);
    std::vector<std::string> gone;
    for (const std::string& folder : foldersOf(old))
        if (!kept.count(folder)) gone.push_back(folder);
    // The deepest first; a folder that holds something else stays.
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    // Path length stands for depth: "a/b/" (4) goes before "a/" (2), which can only be removed
    // once it is empty. rmdir refuses a folder that still has content.
    for (const std::string& folder : gone) ::rmdir((storagePath + folder).c_str());
}

}  // namespace

std::string stagedUpdateMarkPath(const std::string& storagePath) {
    return PackageUnpacker::stagingPathOf(storagePath) + "ready";
}

StagedUpdateSwitch switchInStagedUpdate(const std::string& storagePath, const PackageManifest& appManifest) {
    const std::string staging = PackageUnpacker::stagingPathOf(storagePath);
    if (::access(staging.c_str(), F_OK) != 0) return StagedUpdateSwitch::NothingStaged;
    const auto mark = readPackageRecord(stagedUpdateMarkPath(storagePath));
    // The whole manifest must match, not just the edition number. A missing or unreadable mark
    // counts as unfinished, and the staged files are dropped with it.
    if (!mark || mark->manifest != appManifest) {
        engine::log("the staging folder holds no finished update of edition %llu; it is removed",
                    static_cast<unsigned long long>(appManifest.editionNumber()));
        PackageUnpacker::removeStaging(storagePath);
        return StagedUpdateSwitch::NothingStaged;
    }
    const std::string recordPath = storagePath + kPackageRecordFileName;
    const auto installed = readPackageRecord(recordPath);
    // First, so that a folder of the old edition that the new one has a file in place of is gone.
    if (installed) removeWhatTheNewEditionLacks(storagePath, installed->manifest, mark->manifest);
    // Both lists are filled by the move but not used here: a failed switch is not rolled back.
    std::vector<std::string> moved, createdFolders;
    if (auto failure =
            PackageUnpacker::moveStagedIntoPlace(PackageUnpacker::stagedFilesPathOf(storagePath), storagePath,
                                                 mark->manifest, moved, createdFolders)) {
        engine::logWarning("the update to edition %llu cannot be switched in: %s: %s",
                           static_cast<unsigned long long>(appManifest.editionNumber()), failure->what,
                           failure->name.c_str());
        return StagedUpdateSwitch::Failed;
    }
    // The flush comes first, and a failed one keeps the record from being written, so the new
    // record never names entries that may not be on the disk yet.
    if (!PackageUnpacker::flushFileSystemOf(storagePath) || !writePackageRecord(recordPath, *mark)) {
        engine::logWarning("the update to edition %llu cannot be recorded",
                           static_cast<unsigned long long>(appManifest.editionNumber()));
        return StagedUpdateSwitch::Failed;
    }
    PackageUnpacker::removeStaging(storagePath);
    engine::log("the package of edition %llu is switched in (it was edition %llu)",
                static_cast<unsigned long long>(appManifest.editionNumber()),
                static_cast<unsigned long long>(installed ? installed->manifest.editionNumber()
                                                          : kFirstPackageEdition));
    return StagedUpdateSwitch::SwitchedIn;
}
