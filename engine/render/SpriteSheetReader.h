// SpriteSheetReader: reads a sprite sheet's XML property list (format in docs/sprite-sheets.md)
// into frame records, without loading the atlas. Checks every field of the outside file and
// reports the first thing it does not accept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct SheetFrame {
    std::string name;
    Rect rect;  // in the atlas, pixels, origin top-left; size as drawn (before rotation)
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

struct SpriteSheet {
    std::vector<SheetFrame> frames;
    std::string textureFileName;
    Size atlasSize;
};

/// The sheet, or nothing with `error` saying why (missing file, broken XML, unknown format, bad field).
std::optional<SpriteSheet> readSpriteSheet(const std::string& plistFullPath, std::string& error);

}  // namespace engine
