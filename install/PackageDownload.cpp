#include "install/PackageDownload.h"

#define CURL_DISABLE_DEPRECATION  // the progress callback is the classic double-based one
#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/PackageAddress.h"
#include "install/Sha256.h"
#include "install/WorkerRun.h"

namespace {

constexpr long kMaxRedirects = 10;

/// Where the write callback puts the bytes, and what it saw.
struct Sink {
    FILE* file = nullptr;
    CURL* handle = nullptr;
    uint64_t limit = 0;
    uint64_t written = 0;
    Sha256 digest;
    long errorStatus = 0;  // an HTTP error status whose body was refused
    bool tooLarge = false;
    int writeError = 0;
};

bool isHttpError(long status) {
    return status >= 400;
}

size_t writeToFile(char* data, size_t size, size_t count, void* sinkData) {
    Sink& sink = *static_cast<Sink*>(sinkData);
    const size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(sink.handle, CURLINFO_RESPONSE_CODE, &status);
    // An error page is not the package: nothing of it is stored.
    if (isHttpError(status)) {
        sink.errorStatus = status;
        return 0;
    }
    if (bytes > sink.limit - sink.written) {
        sink.tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, sink.file) != bytes) {
        sink.writeError = errno;
        return 0;
    }
    sink.digest.update(data, bytes);
    sink.written += bytes;
    return bytes;
}

}  // namespace

PackageDownloadResult downloadPackage(const PackageDownloadRequest& request, WorkerRun& run) {
    const PackageManifest& manifest = *request.manifest;
    FILE* file = std::fopen(request.path.c_str(), "wb");
    if (!file) {
        run.log("cannot create the package file %s (%s)", request.path.c_str(), std::strerror(errno));
        return PackageDownloadResult::CannotCreateFile;
    }
    Sink sink;
    sink.file = file;
    sink.limit = manifest.packageSize;
    CURLcode result = CURLE_FAILED_INIT;
    long status = 0;
    char curlError[CURL_ERROR_SIZE] = {};
    const bool web = packageAddressKind(request.address) == PackageAddressKind::Web;
    const std::string url = transferUrlFor(request.address);
    if (CURL* handle = curl_easy_init()) {
        sink.handle = handle;
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, web ? "http,https" : "file");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_PROGRESSFUNCTION, request.progress);
        curl_easy_setopt(handle, CURLOPT_PROGRESSDATA, request.progressData);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSeconds));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, request.lowSpeedTimeSeconds);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
        result = curl_easy_perform(handle);
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(handle);
    }
    const int closeError = std::fclose(file) == 0 ? 0 : errno;
    if (run.stopRequested()) return PackageDownloadResult::Stopped;

    const char* address = request.address.c_str();
    if (sink.errorStatus || (web && result == CURLE_OK && (status < 200 || status > 299))) {
        run.log("download of %s failed: the server answered %ld", address,
                sink.errorStatus ? sink.errorStatus : status);
        return PackageDownloadResult::Failed;
    }
    if (sink.tooLarge) {
        run.log("download of %s failed: the package is larger than its manifest says (%llu bytes)", address,
                static_cast<unsigned long long>(manifest.packageSize));
        return PackageDownloadResult::Failed;
    }
    if (sink.writeError || (result == CURLE_OK && closeError)) {
        run.log("download of %s failed: the package file could not be written (%s)", address,
                std::strerror(sink.writeError ? sink.writeError : closeError));
        return PackageDownloadResult::Failed;
    }
    if (result != CURLE_OK) {
        run.log("download of %s failed: %s", address, curlError[0] ? curlError : curl_easy_strerror(result));
        return PackageDownloadResult::Failed;
    }
    const std::string digest = sink.digest.hexDigest();
    if (sink.written != manifest.packageSize || digest != manifest.sha256) {
        run.log(
            "download of %s failed: %llu bytes with SHA-256 %s arrived, the manifest's package is %llu "
            "bytes with SHA-256 %s",
            address, static_cast<unsigned long long>(sink.written), digest.c_str(),
            static_cast<unsigned long long>(manifest.packageSize), manifest.sha256.c_str());
        return PackageDownloadResult::Failed;
    }
    return PackageDownloadResult::Done;
}
