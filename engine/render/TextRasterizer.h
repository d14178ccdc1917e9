// TextRasterizer: turns lines of text into a picture with a font file (SDL2_ttf in the backend).
// Glyphs are white with their coverage in alpha (straight alpha), so a label's colour and opacity
// are applied when it is drawn. Lines are stacked at the font's line spacing and aligned within the
// widest line.
#pragma once

#include <string>
#include <vector>

#include "engine/render/FontResolver.h"
#include "engine/render/Image.h"
#include "engine/render/TextAlignment.h"

namespace engine {

/// The picture of the lines; an empty image when there is nothing to draw or the font cannot be
/// opened (logged once per font).
Image rasterizeText(const std::vector<std::string>& lines, const FontFace& face, int pointSize,
                    TextHAlignment alignment);

}  // namespace engine
