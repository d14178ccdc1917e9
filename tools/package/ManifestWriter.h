// ManifestWriter: the package manifest of a written archive (its edition, SHA-256 and size, each
// entry's name and size), for the app's own assets; the installation checks the download against
// it, and an installed package of an older edition is replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZipWriter.h"

namespace package {

/// Writes the manifest of `zipPath`, which holds `entries` and is the package's `edition`, to
/// `manifestPath`. False with `error` set when the archive or a source cannot be read or the
/// manifest cannot be written.
bool writePackageManifest(const std::string& zipPath, const std::vector<ZipEntry>& entries, uint64_t edition,
                          const std::string& manifestPath, std::string& error);

}  // namespace package
