// What the book keeps in its data directory: its settings (with the store's temporary and
// set-aside copies), the resource package's entries as unpacked there (their top-level names, from
// the package manifest that ships with the app) and its record, a package download left over and
// the unpacking's staging folder. The desktop program's --reset removes these and nothing else. A folder
// without the book's settings file is not the book's data directory (the settings are written before anything
// is installed), and nothing in it is the book's.
#pragma once

#include <string>
#include <vector>

struct PackageManifest;

/// The paths of those that exist in `dataDir`, in a fixed order; empty when it is not the book's.
/// Without a manifest the package's entries are not known and not listed.
std::vector<std::string> installedFilesIn(const std::string& dataDir, const PackageManifest* manifest);
/// The same with the manifest found along the search paths.
std::vector<std::string> installedFilesIn(const std::string& dataDir);
