#include "install/PackageUnpacker.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "install/DiskWrites.h"
#include "install/EmptyZipArchive.h"
#include "install/MappedArchive.h"
#include "install/WorkerRun.h"
#include "install/ZipEntryName.h"

using namespace quibdown;

// Android's C library has syncfs and sync_file_range from API level 28 on (26 for the latter).
#if defined(__ANDROID__) && __ANDROID_API__ < 28
#define ANDROID_WITHOUT_SYNCFS 1
#else
#define ANDROID_WITHOUT_SYNCFS 0
#endif

namespace {

/// The record waits beside the staged files until the flush has made it durable with them.
constexpr const char* kStagedRecordName = "record.tmp";

/// Creates a folder (mode 0777 under the process's file-creation mask); true when it was created
/// or is a folder already.
bool makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    struct stat info {};
    return errno == EEXIST && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

/// "#3" for the entry of index 3, in log lines about an entry whose name is not known.
std::string entryNumber(uint64_t index) {
    std::string text = "#";
    text += std::to_string(index);
    return text;
}

/// Makes `path` a folder in place of whatever stands there (reserved names never reach here, so
/// a file or link there is nothing of the book's, and it would block the package for good).
bool placeFolder(const std::string& path, std::vector<std::string>& createdFolders) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        if (::unlink(path.c_str()) != 0) return false;
    }
    if (::mkdir(path.c_str(), 0777) != 0) return false;
    createdFolders.push_back(path);
    return true;
}

/// The threads for `files` files: no more than the processors this process may run on.
unsigned threadsFor(size_t files) {
    unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = std::max(1, CPU_COUNT(&allowed));
    return static_cast<unsigned>(std::min<size_t>({processors, PackageUnpacker::kMaxThreads, files}));
}

}  // namespace

PackageUnpacker::PackageUnpacker(std::string archivePath, std::string storagePath,
                                 const PackageManifest& manifest,
                                 std::set<std::string, std::less<>> reservedNames, WorkerRun& run,
                                 Reports reports)
    : archivePath_(std::move(archivePath)),
      storagePath_(std::move(storagePath)),
      stagingPath_(stagedFilesPathOf(storagePath_)),
      stagedRecordPath_(stagingPathOf(storagePath_) + kStagedRecordName),
      manifest_(manifest),
      reservedNames_(std::move(reservedNames)),
      run_(run),
      reports_(std::move(reports)) {}

PackageUnpacker::~PackageUnpacker() {
    if (archive_) unzClose(archive_);
}

std::string PackageUnpacker::stagingPathOf(const std::string& storagePath) {
    return storagePath + kStagingFolderName + "/";
}

std::string PackageUnpacker::stagedFilesPathOf(const std::string& storagePath) {
    return stagingPathOf(storagePath) + kStagedFilesFolderName + "/";
}

void PackageUnpacker::removeStaging(const std::string& storagePath) {
    std::error_code error;
    std::filesystem::remove_all(storagePath + kStagingFolderName, error);
}

bool PackageUnpacker::flushFileSystemOf(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
#if ANDROID_WITHOUT_SYNCFS
    ::sync();  // the data partition is the file system that matters there
    const bool flushed = true;
#else
    const bool flushed = ::syncfs(fd) == 0;
#endif
    return ::close(fd) == 0 && flushed;
}

bool PackageUnpacker::stopped() {
    if (!run_.stopRequested()) return false;
    undoMoves();
    removeStaging(storagePath_);
    return true;
}

bool PackageUnpacker::fail(const Failure& failure) {
    run_.log("unpacking stopped: %s: %s", failure.what, failure.name.c_str());
    if (failure.status) reports_.status(*failure.status);
    undoMoves();
    removeStaging(storagePath_);
    return false;
}

bool PackageUnpacker::unpack(Destination destination, const std::string& recordText,
                             const std::string& recordPath) {
    std::error_code error;
    std::filesystem::remove_all(stagingPath_, error);  // what a killed run may have left
    if (!openArchive(count_)) return false;
    if (!makeFolder(stagingPathOf(storagePath_)) || !makeFolder(stagingPath_))
        return fail({UNZIP_CREATE_DIR_ERROR, "cannot create folder", stagingPath_});
    stagedFolders_.push_back(stagingPath_);
    std::vector<FileEntry> files;
    if (!readDirectory(count_, files) || !checkNothingMissing() || !extractFiles(files)) return false;
    // Every byte of the archive is unpacked: removed before the flush, its pages never reach the disk.
    if (archive_) unzClose(archive_);
    archive_ = nullptr;
    mapping_.reset();
    ::unlink(archivePath_.c_str());
    if (!writeRecord(recordText) || stopped()) return false;
    // One flush for every staged file and folder and the record, so that a power cut cannot leave
    // empty files, nor a record of files that are not there.
    if (!flushFileSystemOf(stagingPath_))
        return fail({UNZIP_OPEN_FILE_ERROR, "cannot write the unpacked files to the disk", stagingPath_});
    if (destination == Destination::InPlace) {
        if (!moveIntoPlace(recordPath)) return false;
        movedFiles_.clear();
        createdFolders_.clear();
        removeStaging(storagePath_);
    } else if (std::rename(stagedRecordPath_.c_str(), recordPath.c_str()) != 0 ||
               !syncFolder(stagingPathOf(storagePath_))) {
        return fail({UNZIP_OPEN_FILE_ERROR, "cannot record the package", recordPath});
    }
    reports_.status(UNZIP_END);
    return true;
}

bool PackageUnpacker::openArchive(uint64_t& count) {
    mapping_ = std::make_unique<MappedArchive>(archivePath_);
    archive_ = unzOpen2_64(archivePath_.c_str(), mapping_->files());
    if (!archive_) {
        // minizip does not open an archive without entries; it is nothing but its end record.
        if (isEmptyZipArchive(archivePath_)) {
            reports_.status(UNZIP_START);
            count = 0;
            return true;
        }
        run_.log("cannot open the archive %s", archivePath_.c_str());
        reports_.status(UNZIP_FILE_NOT_FOUND);
        return false;
    }
    unz_global_info64 globalInfo{};
    if (unzGetGlobalInfo64(archive_, &globalInfo) != UNZ_OK) {
        run_.log("cannot read the directory of %s", archivePath_.c_str());
        reports_.status(UNZIP_FILE_NOT_FOUND);
        return false;
    }
    reports_.status(UNZIP_START);
    count = globalInfo.number_entry;
    return true;
}

bool PackageUnpacker::readDirectory(uint64_t count, std::vector<FileEntry>& files) {
    for (uint64_t index = 0; index < count; ++index) {
        if (stopped()) return false;
        if (index > 0 && unzGoToNextFile(archive_) != UNZ_OK)
            return fail({std::nullopt, "cannot move to the next entry", entryNumber(index)});
        unz_file_info64 info{};
        char nameBuffer[kEntryNameBufferSize] = {};
        if (unzGetCurrentFileInfo64(archive_, &info, nameBuffer, sizeof nameBuffer - 1, nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return fail({UNZIP_FILE_INFO_ERROR, "cannot read an entry's name and sizes", entryNumber(index)});
        // A longer name would be cut short and name another place than the archive meant.
        if (info.size_filename >= kEntryNameBufferSize)
            return fail({UNZIP_FILE_INFO_ERROR, "entry name too long", std::string(nameBuffer) + "..."});
        const std::string name(nameBuffer, info.size_filename);

        // Entry names come from the download: nothing may land outside the storage folder, or on a
        // file the book keeps for itself, or be anything the manifest does not list.
        if (!isSafeEntryName(name)) return fail({UNZIP_OPEN_FILE_ERROR, "entry name refused", name});
        if (reservedNames_.count(firstComponent(name)))
            return fail({UNZIP_OPEN_FILE_ERROR, "entry name is one of the book's own files", name});
        auto listed = manifest_.entries.find(name);
        if (listed == manifest_.entries.end())
            return fail({UNZIP_OPEN_FILE_ERROR, "entry is not in the package manifest", name});
        if (!unpacked_.insert(name).second) return fail({UNZIP_OPEN_FILE_ERROR, "entry repeated", name});
        if (info.uncompressed_size != listed->second)
            return fail({UNZIP_FILE_INFO_ERROR, "entry size differs from the package manifest", name});

        if (name.back() == '/') {
            if (!createStagedFolders(name)) return false;
            entryDone();
            continue;
        }
        if (!createStagedFolders(name.substr(0, name.find_last_of('/') + 1))) return false;
        unz64_file_pos position{};
        if (unzGetFilePos64(archive_, &position) != UNZ_OK)
            return fail({UNZIP_FILE_INFO_ERROR, "cannot read an entry's place in the archive", name});
        files.push_back({name, listed->second, {position.pos_in_zip_directory, position.num_of_file}});
    }
    return true;
}

bool PackageUnpacker::createStagedFolders(const std::string& folderName) {
    for (size_t slash = folderName.find('/'); slash != std::string::npos;
         slash = folderName.find('/', slash + 1)) {
        const std::string folder = stagingPath_ + folderName.substr(0, slash + 1);
        if (std::find(stagedFolders_.begin(), stagedFolders_.end(), folder) != stagedFolders_.end()) continue;
        if (!makeFolder(folder)) return fail({UNZIP_CREATE_DIR_ERROR, "cannot create folder", folder});
        stagedFolders_.push_back(folder);
    }
    return true;
}

bool PackageUnpacker::checkNothingMissing() {
    for (const auto& [name, size] : manifest_.entries)
        if (!unpacked_.count(name))
            return fail({UNZIP_FILE_NOT_FOUND, "the package lacks an entry of its manifest", name});
    return true;
}

void PackageUnpacker::entryDone() {
    std::lock_guard lock(progressMutex_);
    ++done_;
    reports_.progress(static_cast<int>(static_cast<float>(done_) / static_cast<float>(count_) * 100.0f));
}

bool PackageUnpacker::extractFiles(const std::vector<FileEntry>& files) {
    if (files.empty()) return true;
    std::atomic<size_t> next{0};
    std::mutex failureMutex;
    std::optional<Failure> failure;
    auto work = [&] {
        unzFile archive = unzOpen2_64(archivePath_.c_str(), mapping_->files());
        if (!archive) {
            std::lock_guard lock(failureMutex);
            if (!failure) failure = Failure{UNZIP_FILE_NOT_FOUND, "cannot open the archive", archivePath_};
            return;
        }
        std::vector<char> block(kCopyBlockSize);
        for (size_t i = next++; i < files.size(); i = next++) {
            {
                std::lock_guard lock(failureMutex);
                if (failure) break;
            }
            if (run_.stopRequested()) break;
            if (auto failed = extractFile(archive, files[i], block)) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::move(failed);
                break;
            }
            entryDone();
        }
        unzClose(archive);
    };
    std::vector<std::thread> helpers;
    const unsigned threads = threadsFor(files.size());
    try {
        for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: the files are unpacked all the same.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (stopped()) return false;
    return failure ? fail(*failure) : true;
}

std::optional<PackageUnpacker::Failure> PackageUnpacker::extractFile(void* archive, const FileEntry& entry,
                                                                     std::vector<char>& block) {
    const unz64_file_pos position{entry.position[0], entry.position[1]};
    if (unzGoToFilePos64(archive, &position) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK)
        return Failure{UNZIP_OPEN_FILE_ERROR, "cannot open entry", entry.name};
    const std::string path = stagingPath_ + entry.name;
    int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0) {
        unzCloseCurrentFile(archive);
        return Failure{UNZIP_OPEN_FILE_ERROR, "cannot create file", path};
    }
    uint64_t written = 0;
    int read = 0;
    bool writeFailed = false, tooLong = false;
    while (!run_.stopRequested() &&
           (read = unzReadCurrentFile(archive, block.data(), static_cast<unsigned>(block.size()))) > 0) {
        // Never more than the manifest's size, whatever the entry's data holds.
        tooLong = static_cast<uint64_t>(read) > entry.size - written;
        writeFailed = !tooLong && !writeAll(out, block.data(), static_cast<size_t>(read));
        if (tooLong || writeFailed) break;
        written += static_cast<uint64_t>(read);
    }
#if !ANDROID_WITHOUT_SYNCFS
    // The disk starts writing the file now; the flush at the end waits for it.
    if (!writeFailed && !tooLong) ::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    writeFailed = ::close(out) != 0 || writeFailed;
    // The checksum is verified when the entry is closed: damaged data is not installed.
    const int closed = unzCloseCurrentFile(archive);
    if (run_.stopRequested()) return std::nullopt;  // the caller sees the stop
    // A full disk must not pass for an installed file.
    if (writeFailed) return Failure{UNZIP_OPEN_FILE_ERROR, "cannot write file", path};
    if (tooLong)
        return Failure{UNZIP_READ_FILE_ERROR, "entry data longer than the package manifest says", entry.name};
    if (read < 0) return Failure{UNZIP_READ_FILE_ERROR, "cannot read entry data", entry.name};
    if (written != entry.size)
        return Failure{UNZIP_READ_FILE_ERROR, "entry data shorter than the package manifest says",
                       entry.name};
    if (closed == UNZ_CRCERROR) return Failure{UNZIP_READ_FILE_ERROR, "checksum mismatch", entry.name};
    if (closed != UNZ_OK) return Failure{UNZIP_READ_FILE_ERROR, "cannot read entry data", entry.name};
    return std::nullopt;
}

bool PackageUnpacker::writeRecord(const std::string& recordText) {
    int fd = ::open(stagedRecordPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    bool written = fd >= 0 && writeAll(fd, recordText.data(), recordText.size());
    if (fd >= 0) written = ::close(fd) == 0 && written;
    return written || fail({UNZIP_OPEN_FILE_ERROR, "cannot record the package", stagedRecordPath_});
}

std::optional<PackageUnpacker::Failure> PackageUnpacker::moveStagedIntoPlace(
    const std::string& stagedFilesPath, const std::string& storagePath, const PackageManifest& manifest,
    std::vector<std::string>& moved, std::vector<std::string>& createdFolders) {
    // Names in order: a folder comes before what it holds.
    for (const auto& [name, size] : manifest.entries) {
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            const std::string folder = storagePath + name.substr(0, slash);
            if (!placeFolder(folder, createdFolders))
                return Failure{UNZIP_CREATE_DIR_ERROR, "cannot create folder", folder};
        }
        if (name.back() == '/') continue;
        const std::string staged = stagedFilesPath + name;
        const std::string target = storagePath + name;
        struct stat info {};
        if (::lstat(staged.c_str(), &info) != 0) {
            // Moved by a switch that was cut short.
            if (errno == ENOENT && ::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<uint64_t>(info.st_size) == size)
                continue;
            return Failure{UNZIP_FILE_NOT_FOUND, "a staged file is missing", staged};
        }
        // An empty folder where the package has a file goes; one that holds something stays, and
        // the move fails rather than delete what it does not know.
        if (::lstat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::rmdir(target.c_str()) != 0)
            return Failure{UNZIP_OPEN_FILE_ERROR, "a folder stands where a file goes", target};
        if (::rename(staged.c_str(), target.c_str()) != 0)
            return Failure{UNZIP_OPEN_FILE_ERROR, "cannot move file into place", target};
        moved.push_back(target);
    }
    return std::nullopt;
}

bool PackageUnpacker::moveIntoPlace(const std::string& recordPath) {
    if (auto failure =
            moveStagedIntoPlace(stagingPath_, storagePath_, manifest_, movedFiles_, createdFolders_))
        return fail(*failure);
    // The record last, and the moves with it made durable by one more flush.
    if (std::rename(stagedRecordPath_.c_str(), recordPath.c_str()) != 0)
        return fail({UNZIP_OPEN_FILE_ERROR, "cannot record the package", recordPath});
    movedFiles_.push_back(recordPath);
    if (!flushFileSystemOf(storagePath_))
        return fail({UNZIP_CREATE_DIR_ERROR, "cannot write the moved files to the disk", storagePath_});
    return true;
}

void PackageUnpacker::undoMoves() {
    for (const std::string& file : movedFiles_) ::unlink(file.c_str());
    for (auto folder = createdFolders_.rbegin(); folder != createdFolders_.rend(); ++folder)
        ::rmdir(folder->c_str());
    movedFiles_.clear();
    createdFolders_.clear();
}
