// PngReader: PNG decoding with libpng straight into an Image (RGBA8, straight alpha, rows from the
// top): palette, grey and 16-bit files are expanded and narrowed the way SDL_image does it, and no
// gamma is applied. Safe to call on any thread at once (each call has its own decoder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PngChunks.h"  // isPng

namespace engine {

/// Decodes a PNG held in memory; nothing when it is broken or larger than Image::kMaxSide a side.
std::optional<Image> decodePng(const uint8_t* data, size_t size);
/// Reads and decodes a PNG file; nothing when it is missing, not a PNG, broken or too large.
std::optional<Image> readPng(const std::string& path);

}  // namespace engine
