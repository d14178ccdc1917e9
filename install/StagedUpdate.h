// StagedUpdate: an update of the installed package that a background download staged for the
// next launch, and its switch into place. The staging folder holds the update's entries and, once
// every one of them is on the disk, its mark: the record the installed package will have. At
// launch, before anything reads the package, a marked update of the edition the app needs is
// moved into place, the files of the old edition that the new one lacks go, and the new record
// replaces the old; the mark goes last. A power cut at any point leaves the mark, and the next
// launch finishes the switch (an entry already moved counts as moved), so the book never runs on
// a half-old, half-new package while its record names either edition. Anything else in the
// staging folder (a download cut short, an update of another edition) is removed.
#pragma once

#include <string>

#include "install/PackageManifest.h"
#include "install/PackageRecord.h"

/// The mark's file in the staging folder of `storagePath`.
std::string stagedUpdateMarkPath(const std::string& storagePath);

enum class StagedUpdateSwitch {
    NothingStaged,  // no marked update of the app's edition (anything staged was removed)
    SwitchedIn,     // the update is in place and recorded
    Failed,         // the switch could not be finished: the installed package is not whole (logged)
};

/// Main thread, at launch with the package installed in `storagePath` (ends in "/"), before
/// anything reads it: switches in a marked update whose manifest is `appManifest`.
StagedUpdateSwitch switchInStagedUpdate(const std::string& storagePath, const PackageManifest& appManifest);
