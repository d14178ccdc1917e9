#pragma once
#include <string>

#include "SheetPacker.h"

namespace assets {

// The property list of docs/sprite-sheets.md for a packed atlas (no rotation, no trimming).
std::string sheetPlist(const PackResult& packed, const std::string& textureFileName);

}  // namespace assets
