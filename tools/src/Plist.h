// Plist: the property list that describes a packed sprite sheet to the engine.
#pragma once
#include <string>

#include "SheetPacker.h"

namespace assets {

// The property list of docs/sprite-sheets.md for a packed atlas (no rotation, no trimming).
std::string sheetPlist(const PackResult& packed, const std::string& textureFileName);

}  // namespace assets
