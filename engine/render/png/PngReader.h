// PngReader: PNG decoding with libpng straight into an Image (RGBA8, straight alpha, rows from the
// top): palette, grey and 16-bit files are expanded and narrowed the way SDL_image does it, and no
// gamma is applied. Safe to call on any thread at once (each call has its own decoder).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/render/Image.h"

namespace engine {

/// Whether the file starts with the PNG signature.
bool hasPngSignature(const std::string& path);
/// The width and height a PNG file's header gives; nothing when it is not a PNG.
std::optional<std::pair<int, int>> readPngSize(const std::string& path);
/// Decodes a PNG file; nothing when it is missing, not a PNG, broken, or larger than 16384 pixels a side.
std::optional<Image> readPng(const std::string& path);

}  // namespace engine
