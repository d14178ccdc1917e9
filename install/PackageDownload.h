// PackageDownload: one transfer of the resource package into a file with libcurl, checked as it
// arrives against the package manifest (never more bytes than the manifest's size) and, once it is
// complete, by its size and SHA-256. An HTTP error status is a failure, and its body is never
// stored. Redirects are followed over http and https only.
#pragma once

#include <string>

#include "install/PackageManifest.h"

class WorkerRun;

struct PackageDownloadRequest {
    std::string address;  // an accepted package address (PackageAddress.h)
    std::string path;     // the file that receives the package
    const PackageManifest* manifest = nullptr;
    unsigned connectTimeoutSeconds = 0;  // 0: libcurl's own
    long lowSpeedTimeSeconds = 5;        // a transfer below 1 byte a second for this long is abandoned
    /// libcurl's progress callback and its data; a non-zero return aborts the transfer.
    int (*progress)(void*, double, double, double, double) = nullptr;
    void* progressData = nullptr;
};

enum class PackageDownloadResult {
    Done,              // the file holds exactly the package of the manifest
    CannotCreateFile,  // the file could not be opened for writing
    Failed,            // the transfer failed or brought other bytes than the manifest's (logged)
    Stopped,           // the run was asked to stop
};

/// Runs the transfer on the calling (worker) thread; logs through `run` why it failed.
PackageDownloadResult downloadPackage(const PackageDownloadRequest& request, WorkerRun& run);
