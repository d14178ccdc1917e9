// PackageBuilder: splits the generated assets into the app's own assets and the resource
// package "astrelle.zip" (PackageRules), checks that together they hold every asset of the
// manifest, and writes both, with the package's own manifest (ManifestWriter) among the app's
// assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace package {

struct PackageOptions {
    std::vector<std::string> inputDirs;  // generated assets, laid out by asset name
    std::string manifest;                // the generator's manifest.json
    std::string appExtraDir;             // files that ship with the app as they are (may be empty)
    std::string appOut;                  // the app's asset folder (rewritten)
    std::string zipOut;                  // the package
    std::string listingOut;              // where to write which asset went where, and why (may be empty)
    uint64_t edition = 1;                // the package's edition, named by the manifest
};

/// 0 on success; otherwise prints every problem and returns 1.
int buildPackage(const PackageOptions& options);

}  // namespace package
