// ImageHeader: an image file's width and height read from its first bytes (PNG, JPEG, GIF, BMP),
// without decoding it, so that a picture too large to hold is refused before its pixels are made.
// The bytes come from files outside the program: every read is bounded by the size given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct ImageDimensions {
    uint32_t width = 0;
    uint32_t height = 0;
};

/// The dimensions the file's header states, or nothing for another format or a cut-off header.
std::optional<ImageDimensions> readImageDimensions(const uint8_t* data, size_t size);

}  // namespace engine
