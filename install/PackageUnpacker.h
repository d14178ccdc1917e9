// PackageUnpacker: unpacks the downloaded resource package (minizip) into the staging folder
// inside the storage folder, one entry at a time, each checked against the package manifest,
// removes the archive (every byte of it is unpacked), makes the staged files and folders durable
// with one flush, and then either moves the entries into place (an installation) or leaves them
// staged for the next launch to switch in (an update). A caller's record step (the installed
// package's record, or the mark of a staged update) runs last, before UNZIP_END. A failure at any
// point removes the staging folder and whatever of the package was already moved, so a failed
// attempt leaves nothing behind that could block the next.
//
// Refused: a name that could reach outside the storage folder, a name whose first component is one
// of the book's own (the settings file and its copies, the staging folder, the archive), an entry
// the manifest does not list or lists with another size, a repeated entry, data longer or shorter
// than the manifest's size or failing its checksum, and an archive that lacks an entry of the
// manifest. Nothing is written beyond the manifest's sizes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "install/PackageManifest.h"
#include "install/QuibDownProcessManagerDelegateProtocol.h"

class WorkerRun;

class PackageUnpacker {
  public:
    /// The folder inside the storage folder that holds the download and the unpacked entries
    /// before they move into place.
    static constexpr const char* kStagingFolderName = ".astrelle-staging";
    /// The folder inside the staging folder that entries are unpacked into.
    static constexpr const char* kStagedFilesFolderName = "files";

    /// Where the entries end.
    enum class Destination {
        InPlace,  // moved into the storage folder
        Staged,   // left in the staging folder
    };
    /// Entry names are read into a buffer of this size (names of up to 511 bytes).
    static constexpr size_t kEntryNameBufferSize = 512;
    /// Entry data is copied in blocks of this size.
    static constexpr size_t kCopyBlockSize = 8192;

    struct Reports {
        std::function<void(quibdown::UnZipStatus)> status;
        std::function<void(int percent)> progress;
    };

    /// `storagePath` ends in "/"; `reservedNames` are first components no entry may have.
    PackageUnpacker(std::string archivePath, std::string storagePath, const PackageManifest& manifest,
                    std::set<std::string, std::less<>> reservedNames, WorkerRun& run, Reports reports);
    ~PackageUnpacker();
    PackageUnpacker(const PackageUnpacker&) = delete;
    PackageUnpacker& operator=(const PackageUnpacker&) = delete;

    /// Worker thread. True when every entry of the manifest is at its destination, durable, and
    /// `record` has succeeded (UNZIP_START, progress, UNZIP_END reported); false after the failure's
    /// status was reported and logged, or quietly when the run was asked to stop.
    bool unpack(Destination destination, const std::function<bool()>& record);

    /// The staging folder of `storagePath` (ends in "/"), and the folder of its staged entries.
    static std::string stagingPathOf(const std::string& storagePath);
    static std::string stagedFilesPathOf(const std::string& storagePath);
    /// Removes the staging folder of `storagePath` with everything in it.
    static void removeStaging(const std::string& storagePath);
    /// Why entries could not be moved into place.
    struct PlacementFailure {
        quibdown::UnZipStatus status;
        const char* what;
        std::string name;
    };
    /// Moves the entries of `manifest` staged under `stagedFilesPath` into `storagePath`, folders
    /// first; an entry whose staged file is gone must already be in place with its size (a move
    /// that was cut short is finished). `moved` and `createdFolders` collect what was done, for an
    /// undo. Nothing is made durable here.
    static std::optional<PlacementFailure> moveStagedIntoPlace(const std::string& stagedFilesPath,
                                                               const std::string& storagePath,
                                                               const PackageManifest& manifest,
                                                               std::vector<std::string>& moved,
                                                               std::vector<std::string>& createdFolders);
    /// One flush of the file system that holds `path`: everything written there is on the disk.
    static bool flushFileSystemOf(const std::string& path);

  private:
    bool openArchive(uint64_t& count);
    bool extractEntry(uint64_t index);
    bool createStagedFolders(const std::string& name);
    bool copyEntryData(const std::string& name, const std::string& path, uint64_t size);
    bool checkNothingMissing();
    bool moveIntoPlace();
    void undoMoves();
    /// Logs, reports the status (if any), undoes what was done; false.
    bool fail(std::optional<quibdown::UnZipStatus> status, const char* what, const std::string& name);
    bool stopped();

    std::string archivePath_;
    std::string storagePath_;
    std::string stagingPath_;  // where entries are unpacked (the staged files' folder)
    const PackageManifest& manifest_;
    std::set<std::string, std::less<>> reservedNames_;
    WorkerRun& run_;
    Reports reports_;
    void* archive_ = nullptr;  // minizip's unzFile
    std::set<std::string, std::less<>> unpacked_;
    std::vector<std::string> stagedFolders_;
    std::vector<std::string> movedFiles_;
    std::vector<std::string> createdFolders_;
};
