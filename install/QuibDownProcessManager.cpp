#include "install/QuibDownProcessManager.h"

#define CURL_DISABLE_DEPRECATION  // the progress callback below is the classic double-based one
#include <curl/curl.h>
#include <sys/stat.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "install/EmptyZipArchive.h"
#include "install/ZipEntryName.h"

std::atomic<int> QuibDownProcessManager::lastPercent_{0};

namespace {
size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

int curlProgress(void* manager, double total, double now, double uploadTotal, double uploadNow) {
    return QuibDownProcessManagerProgressFunc(manager, total, now, uploadTotal, uploadNow);
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}
}  // namespace

int QuibDownProcessManagerProgressFunc(void* manager, double total, double now, double, double) {
    static_cast<QuibDownProcessManager*>(manager)->progressed(total, now);
    return 0;
}

QuibDownProcessManager::QuibDownProcessManager()
    : storagePath(engine::FileUtils::instance().getWritablePath()) {}

QuibDownProcessManager::~QuibDownProcessManager() {
    if (ownsDelegate) delete delegate_;
}

QuibDownProcessManager* QuibDownProcessManager::create(
    DelegateProtocolImpl::ErrorCallback onError, DelegateProtocolImpl::ProgressCallback onProgress,
    DelegateProtocolImpl::SuccessCallback onSuccess, DelegateProtocolImpl::UnzipStatusCallback onUnzipStatus,
    DelegateProtocolImpl::ProgressCallback onUnzippingProgress) {
    auto* manager = new QuibDownProcessManager();
    manager->delegate_ =
        new DelegateProtocolImpl(std::move(onError), std::move(onProgress), std::move(onSuccess),
                                 std::move(onUnzipStatus), std::move(onUnzippingProgress));
    manager->ownsDelegate = true;
    manager->autorelease();
    return manager;
}

DelegateProtocolImpl* QuibDownProcessManager::initDelegate(
    DelegateProtocolImpl::ErrorCallback onError, DelegateProtocolImpl::ProgressCallback onProgress,
    DelegateProtocolImpl::SuccessCallback onSuccess, DelegateProtocolImpl::UnzipStatusCallback onUnzipStatus,
    DelegateProtocolImpl::ProgressCallback onUnzippingProgress) {
    return new DelegateProtocolImpl(std::move(onError), std::move(onProgress), std::move(onSuccess),
                                    std::move(onUnzipStatus), std::move(onUnzippingProgress));
}

void QuibDownProcessManager::down(const std::string& url, const std::string& fileName, int tag, bool zip) {
    isZip = zip;
    packageFileName = fileName;
    packageTag = tag;
    packageUrl = url;
    retain();  // released by the run's final report, so the worker never outlives the manager
    std::thread(&QuibDownProcessManager::downloadAndUncompress, this).detach();
}

template <class Report>
void QuibDownProcessManager::post(Report report, bool finalReport) {
    engine::Director::instance().getMainThreadQueue().post([this, report, finalReport] {
        if (delegate_) report(*delegate_);
        if (finalReport) release();
    });
}

void QuibDownProcessManager::reportUnzipStatus(UnZipStatus status) {
    post([status](QuibDownProcessManagerDelegateProtocol& d) { d.onUnzipStatus(status); });
}

void QuibDownProcessManager::progressed(double total, double now) {
    int percent = total > 0 ? static_cast<int>(now / total * 100.0) : 0;
    if (lastPercent_.exchange(percent) == percent) return;
    post([percent](QuibDownProcessManagerDelegateProtocol& d) { d.onProgress(percent); });
}

void QuibDownProcessManager::downloadAndUncompress() {
    if (!downLoad()) return;
    if (!isZip) {
        int tag = packageTag;
        post([tag](QuibDownProcessManagerDelegateProtocol& d) { d.onSuccess(tag); }, true);
        return;
    }
    if (!uncompress()) {
        post([](QuibDownProcessManagerDelegateProtocol& d) { d.onError(ERR_UNCOMPRESS); }, true);
        return;
    }
    engine::Director::instance().getMainThreadQueue().post([this] {
        setSearchPath();
        engine::FileUtils::instance().removeFile(storagePath + packageFileName);
        if (delegate_) delegate_->onSuccess(packageTag);
        release();
    });
}

bool QuibDownProcessManager::downLoad() {
    const std::string path = storagePath + packageFileName;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::logWarning("cannot create the package file %s", path.c_str());
        post([](QuibDownProcessManagerDelegateProtocol& d) { d.onError(ERR_CREATE_FILE); }, true);
        return false;
    }
    CURL* handle = curl_easy_init();
    curl = handle;
    CURLcode result = CURLE_FAILED_INIT;
    if (handle) {
        curl_easy_setopt(handle, CURLOPT_URL, packageUrl.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, file);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_PROGRESSFUNCTION, curlProgress);
        curl_easy_setopt(handle, CURLOPT_PROGRESSDATA, this);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 5L);
        result = curl_easy_perform(handle);
        curl_easy_cleanup(handle);
    }
    curl = nullptr;
    bool closed = std::fclose(file) == 0;
    if (result != CURLE_OK || !closed) {
        engine::logWarning(
            "download of %s failed: %s", packageUrl.c_str(),
            result != CURLE_OK ? curl_easy_strerror(result) : "the package file could not be written");
        post([](QuibDownProcessManagerDelegateProtocol& d) { d.onError(ERR_NETWORK); }, true);
        return false;
    }
    return true;
}

bool QuibDownProcessManager::uncompress() {
    const std::string archivePath = storagePath + packageFileName;
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive && isEmptyZipArchive(archivePath)) {
        reportUnzipStatus(UNZIP_START);
        reportUnzipStatus(UNZIP_END);
        return true;
    }
    if (!archive) {
        engine::logWarning("cannot open the archive %s", archivePath.c_str());
        reportUnzipStatus(UNZIP_FILE_NOT_FOUND);
        return false;
    }
    unz_global_info64 globalInfo{};
    if (unzGetGlobalInfo64(archive, &globalInfo) != UNZ_OK) {
        engine::logWarning("cannot read the directory of %s", archivePath.c_str());
        reportUnzipStatus(UNZIP_FILE_NOT_FOUND);
        unzClose(archive);
        return false;
    }
    reportUnzipStatus(UNZIP_START);

    auto fail = [&](UnZipStatus status, const char* what, const std::string& name) {
        engine::logWarning("unpacking stopped: %s: %s", what, name.c_str());
        reportUnzipStatus(status);
        unzClose(archive);
        return false;
    };
    std::vector<char> block(kCopyBlockSize);
    const uint64_t count = globalInfo.number_entry;
    for (uint64_t i = 0; i < count; ++i) {
        unz_file_info64 info{};
        char nameBuffer[kEntryNameBufferSize] = {};
        if (unzGetCurrentFileInfo64(archive, &info, nameBuffer, sizeof nameBuffer - 1, nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return fail(UNZIP_FILE_INFO_ERROR, "cannot read an entry's name and sizes",
                        "#" + std::to_string(i));
        // A longer name would be cut short and name another place than the archive meant.
        if (info.size_filename >= kEntryNameBufferSize)
            return fail(UNZIP_FILE_INFO_ERROR, "entry name too long", std::string(nameBuffer) + "...");
        const std::string name(nameBuffer);
        // Entry names come from the download: nothing may land outside the storage folder.
        if (!isSafeEntryName(name)) return fail(UNZIP_OPEN_FILE_ERROR, "entry name refused", name);
        const std::string path = storagePath + name;

        if (name.back() == '/') {
            if (!createDirectory(path.c_str()))
                return fail(UNZIP_CREATE_DIR_ERROR, "cannot create folder", path);
        } else {
            for (size_t slash = name.find('/'); slash != std::string::npos;
                 slash = name.find('/', slash + 1)) {
                const std::string folder = storagePath + name.substr(0, slash);
                if (!pathExists(folder) && !createDirectory(folder.c_str()))
                    return fail(UNZIP_CREATE_DIR_ERROR, "cannot create folder", folder);
            }
            if (unzOpenCurrentFile(archive) != UNZ_OK)
                return fail(UNZIP_OPEN_FILE_ERROR, "cannot open entry", name);
            FILE* out = std::fopen(path.c_str(), "wb");
            if (!out) {
                unzCloseCurrentFile(archive);
                return fail(UNZIP_OPEN_FILE_ERROR, "cannot create file", path);
            }
            int read = 0;
            bool written = true;
            while ((read = unzReadCurrentFile(archive, block.data(), static_cast<unsigned>(block.size()))) >
                   0)
                if (std::fwrite(block.data(), 1, static_cast<size_t>(read), out) !=
                    static_cast<size_t>(read)) {
                    written = false;
                    break;
                }
            written = std::fclose(out) == 0 && written;
            if (read < 0) {
                unzCloseCurrentFile(archive);
                return fail(UNZIP_READ_FILE_ERROR, "cannot read entry data", name);
            }
            // A full disk must not pass for an installed file.
            if (!written) {
                unzCloseCurrentFile(archive);
                return fail(UNZIP_OPEN_FILE_ERROR, "cannot write file", path);
            }
            // The checksum is verified when the entry is closed: damaged data is not installed.
            if (unzCloseCurrentFile(archive) == UNZ_CRCERROR)
                return fail(UNZIP_READ_FILE_ERROR, "checksum mismatch", name);
        }
        if (i + 1 < count && unzGoToNextFile(archive) != UNZ_OK) {
            engine::logWarning("cannot move to the entry after %s", name.c_str());
            unzClose(archive);
            return false;
        }
        int percent = static_cast<int>(static_cast<float>(i + 1) / static_cast<float>(count) * 100.0f);
        post([percent](QuibDownProcessManagerDelegateProtocol& d) { d.onUnzippingProgress(percent); });
    }
    reportUnzipStatus(UNZIP_END);
    unzClose(archive);
    return true;
}

void QuibDownProcessManager::setStoragePath(const std::string& path) {
    storagePath = path;
    checkStoragePath();
}

void QuibDownProcessManager::checkStoragePath() {
    if (!storagePath.empty() && storagePath.back() != '/') storagePath += '/';
}

void QuibDownProcessManager::createStoragePath() {
    if (!pathExists(storagePath)) createDirectory(storagePath.c_str());
}

void QuibDownProcessManager::destroyStoragePath() {
    std::error_code error;
    std::filesystem::remove_all(storagePath, error);
}

bool QuibDownProcessManager::createDirectory(const char* path) {
    // The process's file-creation mask stays in force: the writable directory is the reader's
    // own, and other users get no write access to it.
    if (mkdir(path, 0777) == 0) return true;
    return errno == EEXIST && std::filesystem::is_directory(path);
}

void QuibDownProcessManager::setSearchPath() {
    std::vector<std::string> paths = engine::FileUtils::instance().getSearchPaths();
    paths.insert(paths.begin(), storagePath);
    engine::FileUtils::instance().setSearchPaths(paths);
}
