// PackageDownload: one transfer of the resource package into a file with libcurl, checked as it
// arrives against the package manifest (never more bytes than the manifest's size) and, once it is
// complete, by its size and SHA-256. An HTTP error status is a failure, and its body is never
// stored. Redirects are followed over http and https only.
//
// A transfer continues what an earlier one left in the file when the server said it takes ranges
// ("Accept-Ranges: bytes") and gave a validator (a strong ETag, else Last-Modified): it asks for the
// rest with a range request and If-Range, so a server whose package changed since sends the whole
// of it, and the file starts again from its first byte; so does a server that ignores ranges. The
// digest covers every byte of the file, whichever transfer brought it. A transfer may also ask
// whether the server still has the installed package (If-None-Match with its validator) and ends
// as NotModified when it has.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "install/PackageManifest.h"
#include "install/Sha256.h"

class WorkerRun;

/// What earlier transfers of one package left in its file, for the next one to continue.
struct PartialDownload {
    uint64_t bytes = 0;              // in the file, all from one reply of the server
    std::string validator;           // that reply's strong ETag, else its Last-Modified; "" none
    bool resumable = false;          // that server takes ranges and gave a validator
    std::unique_ptr<Sha256> digest;  // of the bytes in the file (null until a reply began)

    bool canResume() const { return resumable && bytes > 0 && digest; }
    /// Forgets the bytes: the next transfer starts from the first one.
    void clear() { *this = PartialDownload(); }
};

struct PackageDownloadRequest {
    std::string address;  // an accepted package address (PackageAddress.h)
    std::string path;     // the file that receives the package
    const PackageManifest* manifest = nullptr;
    /// In and out: what the file holds from earlier transfers (required).
    PartialDownload* partial = nullptr;
    /// The validator of the installed package: a transfer that starts afresh asks with it whether
    /// the server still has that package ("" asks nothing).
    std::string installedValidator;
    unsigned connectTimeoutSeconds = 0;  // 0: libcurl's own
    long lowSpeedTimeSeconds = 5;        // a transfer below 1 byte a second for this long is abandoned
    /// libcurl's progress callback and its data, given the whole package's figures (what earlier
    /// transfers brought included); a non-zero return aborts the transfer.
    int (*progress)(void*, double, double, double, double) = nullptr;
    void* progressData = nullptr;
};

enum class PackageDownloadResult {
    Done,              // the file holds exactly the package of the manifest
    NotModified,       // the server still has the installed package; the file is as it was
    CannotCreateFile,  // the file could not be opened for writing
    Failed,            // the transfer failed or brought other bytes than the manifest's (logged)
    Stopped,           // the run was asked to stop
};

/// Runs the transfer on the calling (worker) thread; logs through `run` why it failed. Afterwards
/// `*request.partial` says what the file holds; when it cannot be resumed, the caller removes it.
PackageDownloadResult downloadPackage(const PackageDownloadRequest& request, WorkerRun& run);
