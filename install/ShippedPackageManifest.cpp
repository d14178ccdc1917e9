/*
 * Reads the manifest's text and parses it; an unread file and a text that does not parse both give
 * nothing, and only the log tells them apart.
 */
#include "install/ShippedPackageManifest.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

std::optional<PackageManifest> loadShippedPackageManifest() {
    auto text = engine::FileUtils::instance().getStringFromFile(kPackageManifestFileName);
    auto manifest = text ? parsePackageManifest(*text) : std::nullopt;
    if (!manifest)
        engine::logWarning("the package manifest %s is %s; the package cannot be checked",
                           kPackageManifestFileName, text ? "unreadable" : "missing");
    return manifest;
}
