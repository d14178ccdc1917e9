// The package manifest that ships among the app's own assets: what the package must be, and the
// edition of it that the app needs.
#pragma once

#include <optional>

#include "install/PackageManifest.h"

/// The shipped manifest, reached by bare name; nothing (logged) when it is missing or unreadable.
std::optional<PackageManifest> loadShippedPackageManifest();
