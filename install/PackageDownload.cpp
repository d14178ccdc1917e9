#include "install/PackageDownload.h"

#define CURL_DISABLE_DEPRECATION  // the progress callback is the classic double-based one
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "app/PackageAddress.h"
#include "install/DiskWrites.h"
#include "install/PackageRecord.h"
#include "install/WorkerRun.h"

namespace {

constexpr long kMaxRedirects = 10;
// Fewer, larger writes into the file than libcurl's default of 16 KiB.
constexpr long kReceiveBufferSize = 256 * 1024;

/// The headers of the reply being received; a redirect's are dropped at the next status line.
struct ReplyHeaders {
    std::string etag, lastModified, acceptRanges, contentRange;
};

/// One transfer: what the callbacks share.
struct Transfer {
    const PackageDownloadRequest* request = nullptr;
    WorkerRun* run = nullptr;
    CURL* handle = nullptr;
    int fd = -1;
    uint64_t askedFrom = 0;  // the range asked for starts here; 0 asks for the whole package
    ReplyHeaders reply;
    bool bodyBegun = false;
    uint64_t offset = 0;   // bytes in the file before this reply's body
    long errorStatus = 0;  // an HTTP error status whose body was refused
    bool tooLarge = false;
    bool badRange = false;  // a partial reply that does not continue the file
    int writeError = 0;
};

bool isHttpError(long status) {
    return status >= 400;
}

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowered(a[i]) != lowered(b[i])) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isEntityTag(std::string_view validator) {
    return !validator.empty() && (validator[0] == '"' || validator.substr(0, 2) == "W/");
}

/// What If-Range can name: a strong ETag (a weak one never matches a range), else the
/// Last-Modified date.
std::string validatorOf(const ReplyHeaders& reply) {
    const std::string& validator =
        isEntityTag(reply.etag) && reply.etag.substr(0, 2) != "W/" ? reply.etag : reply.lastModified;
    return isKeepableValidator(validator) ? validator : std::string();
}

/// First byte and total of "bytes <first>-<last>/<total>".
bool parseContentRange(std::string_view text, uint64_t& first, uint64_t& total) {
    auto number = [](std::string_view digits, uint64_t& value) {
        if (digits.empty() || digits.size() > 18) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        return true;
    };
    if (text.substr(0, 6) != "bytes ") return false;
    text.remove_prefix(6);
    const size_t dash = text.find('-'), slash = text.find('/');
    uint64_t last = 0;
    return dash != std::string_view::npos && slash != std::string_view::npos && dash < slash &&
           number(text.substr(0, dash), first) && number(text.substr(dash + 1, slash - dash - 1), last) &&
           number(text.substr(slash + 1), total) && first <= last;
}

size_t onHeader(char* data, size_t size, size_t count, void* transferData) {
    Transfer& t = *static_cast<Transfer*>(transferData);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.substr(0, 5) == "HTTP/") {
        t.reply = ReplyHeaders();
        return bytes;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;
    const std::string_view name = line.substr(0, colon);
    const std::string value(trimmed(line.substr(colon + 1)));
    if (equalsIgnoringCase(name, "ETag"))
        t.reply.etag = value;
    else if (equalsIgnoringCase(name, "Last-Modified"))
        t.reply.lastModified = value;
    else if (equalsIgnoringCase(name, "Accept-Ranges"))
        t.reply.acceptRanges = value;
    else if (equalsIgnoringCase(name, "Content-Range"))
        t.reply.contentRange = value;
    return bytes;
}

/// The body of a reply begins: a partial reply continues the file where it was asked to, any
/// other starts it again from its first byte. False (the transfer is aborted) when the partial
/// reply is not the rest of this package.
bool beginBody(Transfer& t, long status) {
    PartialDownload& partial = *t.request->partial;
    const char* address = t.request->address.c_str();
    if (status == 206) {
        uint64_t first = 0, total = 0;
        const bool sameReply =
            !isEntityTag(partial.validator) || t.reply.etag.empty() || t.reply.etag == partial.validator;
        if (t.askedFrom == 0 || !parseContentRange(t.reply.contentRange, first, total) ||
            first != t.askedFrom || total != t.request->manifest->packageSize || !sameReply) {
            t.badRange = true;
            return false;
        }
        if (::lseek(t.fd, static_cast<off_t>(first), SEEK_SET) < 0) {
            t.writeError = errno;
            return false;
        }
        t.run->log("download of %s continues at byte %llu", address, static_cast<unsigned long long>(first));
        t.offset = first;
    } else {
        if (::ftruncate(t.fd, 0) != 0 || ::lseek(t.fd, 0, SEEK_SET) < 0) {
            t.writeError = errno;
            return false;
        }
        if (t.askedFrom > 0)
            t.run->log("download of %s starts again from the first byte: the server sent the whole package",
                       address);
        partial.bytes = 0;
        partial.digest = std::make_unique<Sha256>();
        partial.validator = validatorOf(t.reply);
        partial.resumable = !partial.validator.empty() && equalsIgnoringCase(t.reply.acceptRanges, "bytes");
        t.offset = 0;
    }
    t.bodyBegun = true;
    return true;
}

size_t writeToFile(char* data, size_t size, size_t count, void* transferData) {
    Transfer& t = *static_cast<Transfer*>(transferData);
    PartialDownload& partial = *t.request->partial;
    const size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &status);
    // An error page is not the package: nothing of it is stored.
    if (isHttpError(status)) {
        t.errorStatus = status;
        return 0;
    }
    if (!t.bodyBegun && !beginBody(t, status)) return 0;
    if (bytes > t.request->manifest->packageSize - partial.bytes) {
        t.tooLarge = true;
        return 0;
    }
    if (!writeAll(t.fd, data, bytes)) {
        t.writeError = errno ? errno : EIO;
        return 0;
    }
    partial.digest->update(data, bytes);
    partial.bytes += bytes;
    return bytes;
}

/// libcurl's figures are this reply's; the reader sees how much of the manifest's package the file
/// holds, so that neither a continued transfer nor a short reply that is not the package shows
/// another figure. A reply without a length still shows none.
int onProgress(void* transferData, double total, double, double, double) {
    Transfer& t = *static_cast<Transfer*>(transferData);
    const PackageDownloadRequest& request = *t.request;
    if (!request.progress) return 0;
    if (!t.bodyBegun || total <= 0) return request.progress(request.progressData, 0, 0, 0, 0);
    return request.progress(request.progressData, static_cast<double>(request.manifest->packageSize),
                            static_cast<double>(request.partial->bytes), 0, 0);
}

/// The header that asks whether the server still has the package of `validator`.
std::string conditionFor(const std::string& validator) {
    return (isEntityTag(validator) ? "If-None-Match: " : "If-Modified-Since: ") + validator;
}

}  // namespace

PackageDownloadResult downloadPackage(const PackageDownloadRequest& request, WorkerRun& run) {
    const PackageManifest& manifest = *request.manifest;
    PartialDownload& partial = *request.partial;
    const char* address = request.address.c_str();
    Transfer t;
    t.request = &request;
    t.run = &run;
    t.fd = ::open(request.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (t.fd < 0) {
        run.log("cannot create the package file %s (%s)", request.path.c_str(), std::strerror(errno));
        return PackageDownloadResult::CannotCreateFile;
    }
    // Only a file that is still what the last transfer left can be continued.
    struct stat info {};
    if (partial.canResume() &&
        (::fstat(t.fd, &info) != 0 || static_cast<uint64_t>(info.st_size) != partial.bytes))
        partial.clear();
    const bool web = packageAddressKind(request.address) == PackageAddressKind::Web;
    if (!web) partial.clear();
    const bool complete = partial.canResume() && partial.bytes == manifest.packageSize;

    CURLcode result = complete ? CURLE_OK : CURLE_FAILED_INIT;
    long status = complete ? 206 : 0;
    char curlError[CURL_ERROR_SIZE] = {};
    const std::string url = transferUrlFor(request.address);
    CURL* handle = complete ? nullptr : curl_easy_init();
    if (handle) {
        t.handle = handle;
        curl_slist* headers = nullptr;
        std::string range;
        if (partial.canResume()) {
            t.askedFrom = partial.bytes;
            range = std::to_string(partial.bytes) + "-";
            curl_easy_setopt(handle, CURLOPT_RANGE, range.c_str());
            headers = curl_slist_append(headers, ("If-Range: " + partial.validator).c_str());
        } else {
            partial.clear();
            if (web && !request.installedValidator.empty())
                headers = curl_slist_append(headers, conditionFor(request.installedValidator).c_str());
        }
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, web ? "http,https" : "file");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_PROGRESSFUNCTION, onProgress);
        curl_easy_setopt(handle, CURLOPT_PROGRESSDATA, &t);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSeconds));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, request.lowSpeedTimeSeconds);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
        result = curl_easy_perform(handle);
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
        // A whole reply without a body (an empty package) begins and ends here.
        if (result == CURLE_OK && !t.bodyBegun && status != 206 && status != 304 && !isHttpError(status))
            beginBody(t, status);
    }
    const int closeError = ::close(t.fd) == 0 ? 0 : errno;
    if (run.stopRequested()) return PackageDownloadResult::Stopped;

    const bool replied = result == CURLE_OK && web;
    if (replied && status == 304) {
        if (!request.installedValidator.empty() && t.askedFrom == 0)
            return PackageDownloadResult::NotModified;
        t.errorStatus = status;
    }
    if (t.errorStatus || (replied && (status < 200 || status > 299))) {
        run.log("download of %s failed: the server answered %ld", address,
                t.errorStatus ? t.errorStatus : status);
        if (status == 416) partial.clear();  // the range is beyond the server's package: start again
        return PackageDownloadResult::Failed;
    }
    if (t.badRange) {
        run.log("download of %s failed: the server's partial reply (%s) is not the rest of the package",
                address, t.reply.contentRange.c_str());
        partial.clear();
        return PackageDownloadResult::Failed;
    }
    if (t.tooLarge) {
        run.log("download of %s failed: the package is larger than its manifest says (%llu bytes)", address,
                static_cast<unsigned long long>(manifest.packageSize));
        partial.clear();
        return PackageDownloadResult::Failed;
    }
    if (t.writeError || (result == CURLE_OK && closeError)) {
        run.log("download of %s failed: the package file could not be written (%s)", address,
                std::strerror(t.writeError ? t.writeError : closeError));
        partial.clear();
        return PackageDownloadResult::Failed;
    }
    if (result != CURLE_OK) {
        run.log("download of %s failed: %s", address, curlError[0] ? curlError : curl_easy_strerror(result));
        return PackageDownloadResult::Failed;
    }
    const std::string digest = partial.digest ? partial.digest->hexDigest() : Sha256().hexDigest();
    if (partial.bytes != manifest.packageSize || digest != manifest.sha256) {
        run.log(
            "download of %s failed: %llu bytes with SHA-256 %s arrived, the manifest's package is %llu "
            "bytes with SHA-256 %s",
            address, static_cast<unsigned long long>(partial.bytes), digest.c_str(),
            static_cast<unsigned long long>(manifest.packageSize), manifest.sha256.c_str());
        // Whole but wrong, it is not worth continuing.
        if (partial.bytes >= manifest.packageSize) partial.clear();
        return PackageDownloadResult::Failed;
    }
    return PackageDownloadResult::Done;
}
