// The program's icon: a ringed planet under a star on a rounded square of night sky, drawn at each
// size the freedesktop icon theme uses so that small sizes stay crisp.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assets {

/// The sizes of the "hicolor" theme's application icons, in pixels.
const std::vector<int>& appIconSizes();
/// The icon at `size` x `size` pixels (the palette must be loaded).
Image appIcon(int size);
/// Writes DIR/hicolor/<n>x<n>/apps/<name>.png for every size; false (with a message) on a failed write.
bool writeAppIcons(const std::string& dir, const std::string& name);

}  // namespace assets
