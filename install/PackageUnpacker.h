// PackageUnpacker: unpacks the downloaded resource package (minizip) into the staging folder
// inside the storage folder. It reads the archive's directory first, entry by entry, and checks
// every entry against the package manifest before any data is unpacked; then it unpacks the files
// on a few threads at once (each with its own view of the archive), removes the archive (every
// byte of it is unpacked), and makes the staged files and folders durable with one flush. Then it
// either moves the entries into place (an installation) or leaves them staged for the next launch
// to switch in (an update); in both cases the package's record (PackageRecord.h) goes last, into
// the storage folder or as the staged update's mark, before UNZIP_END. A failure at any point
// removes the staging folder and whatever of the package was already moved, so a failed attempt
// leaves nothing behind that could block the next.
//
// Refused: a name that could reach outside the storage folder, a name whose first component is one
// of the book's own (the settings file and its copies, the staging folder, the archive, the
// record), an entry the manifest does not list or lists with another size, a repeated entry, data
// longer or shorter than the manifest's size or failing its checksum, and an archive that lacks an
// entry of the manifest. Nothing is written beyond the manifest's sizes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "install/PackageManifest.h"
#include "install/QuibDownProcessManagerDelegateProtocol.h"

class MappedArchive;
class WorkerRun;

class PackageUnpacker {
  public:
    /// The folder inside the storage folder that holds the download and the unpacked entries
    /// before they move into place.
    static constexpr const char* kStagingFolderName = ".astrelle-staging";
    /// The folder inside the staging folder that entries are unpacked into.
    static constexpr const char* kStagedFilesFolderName = "files";
    /// Entry names are read into a buffer of this size (names of up to 511 bytes).
    static constexpr size_t kEntryNameBufferSize = 512;
    /// Entry data is copied in blocks of this size.
    static constexpr size_t kCopyBlockSize = 8192;
    /// Files are unpacked on at most this many threads at once.
    static constexpr unsigned kMaxThreads = 4;

    /// Where the entries end.
    enum class Destination {
        InPlace,  // moved into the storage folder; the record goes to `recordPath` there
        Staged,   // left in the staging folder; the record is the update's mark
    };

    struct Reports {
        std::function<void(quibdown::UnZipStatus)> status;
        std::function<void(int percent)> progress;
    };

    /// Why unpacking, or the move into place, stopped.
    struct Failure {
        std::optional<quibdown::UnZipStatus> status;  // none: nothing is reported
        const char* what;
        std::string name;
    };

    /// `storagePath` ends in "/"; `reservedNames` are first components no entry may have.
    PackageUnpacker(std::string archivePath, std::string storagePath, const PackageManifest& manifest,
                    std::set<std::string, std::less<>> reservedNames, WorkerRun& run, Reports reports);
    ~PackageUnpacker();
    PackageUnpacker(const PackageUnpacker&) = delete;
    PackageUnpacker& operator=(const PackageUnpacker&) = delete;

    /// Worker thread. True when every entry of the manifest is at its destination and durable, and
    /// `recordText` is durable at `recordPath` (UNZIP_START, progress, UNZIP_END reported); false
    /// after the failure's status was reported and logged, or quietly when the run was asked to stop.
    bool unpack(Destination destination, const std::string& recordText, const std::string& recordPath);

    /// The staging folder of `storagePath` (ends in "/"), and the folder of its staged entries.
    static std::string stagingPathOf(const std::string& storagePath);
    static std::string stagedFilesPathOf(const std::string& storagePath);
    /// Removes the staging folder of `storagePath` with everything in it.
    static void removeStaging(const std::string& storagePath);
    /// Moves the entries of `manifest` staged under `stagedFilesPath` into `storagePath`, folders
    /// first; an entry whose staged file is gone must already be in place with its size (a move
    /// that was cut short is finished). `moved` and `createdFolders` collect what was done, for an
    /// undo. Nothing is made durable here.
    static std::optional<Failure> moveStagedIntoPlace(const std::string& stagedFilesPath,
                                                      const std::string& storagePath,
                                                      const PackageManifest& manifest,
                                                      std::vector<std::string>& moved,
                                                      std::vector<std::string>& createdFolders);
    /// One flush of the file system that holds `path`: everything written there is on the disk.
    static bool flushFileSystemOf(const std::string& path);

  private:
    /// A file entry of the archive, checked, and where its data starts.
    struct FileEntry {
        std::string name;
        uint64_t size;
        uint64_t position[2];  // minizip's unz64_file_pos
    };

    bool openArchive(uint64_t& count);
    /// The directory pass: every entry checked, the folders made, the files listed.
    bool readDirectory(uint64_t count, std::vector<FileEntry>& files);
    bool createStagedFolders(const std::string& name);
    bool checkNothingMissing();
    /// The data pass, on a few threads.
    bool extractFiles(const std::vector<FileEntry>& files);
    std::optional<Failure> extractFile(void* archive, const FileEntry& entry, std::vector<char>& block);
    /// One more entry is unpacked: its progress report.
    void entryDone();
    bool writeRecord(const std::string& recordText);
    bool moveIntoPlace(const std::string& recordPath);
    void undoMoves();
    /// Logs, reports the status (if any), undoes what was done; false.
    bool fail(const Failure& failure);
    bool stopped();

    std::string archivePath_;
    std::string storagePath_;
    std::string stagingPath_;  // where entries are unpacked (the staged files' folder)
    std::string stagedRecordPath_;
    const PackageManifest& manifest_;
    std::set<std::string, std::less<>> reservedNames_;
    WorkerRun& run_;
    Reports reports_;
    std::unique_ptr<MappedArchive> mapping_;
    void* archive_ = nullptr;  // minizip's unzFile
    uint64_t count_ = 0;
    std::mutex progressMutex_;
    uint64_t done_ = 0;  // entries unpacked, under progressMutex_
    std::set<std::string, std::less<>> unpacked_;
    std::vector<std::string> stagedFolders_;
    std::vector<std::string> movedFiles_;
    std::vector<std::string> createdFolders_;
};
