// What the book keeps in its data directory on the desktop: its settings (with the store's
// temporary and set-aside copies), the unpacked resource package (the "Images" and "Sound" folders
// and any top-level timeline) and a package download left over. --reset removes these and nothing
// else. A folder without the book's settings file is not the book's data directory (the settings
// are written before anything is installed), and nothing in it is the book's.
#pragma once

#include <string>
#include <vector>

/// The paths of those that exist in `dataDir`, in a fixed order; empty when it is not the book's.
std::vector<std::string> bookFilesIn(const std::string& dataDir);
