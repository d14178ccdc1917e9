// Pictures of one colour, made in memory or written as PNG files, for tests that need pictures of
// given sizes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Image.h"

namespace support {

/// A w x h picture of one colour.
inline engine::Image solidImage(int w, int h, engine::Color4B colour) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* pixel = image.at(x, y);
            pixel[0] = colour.r, pixel[1] = colour.g, pixel[2] = colour.b, pixel[3] = colour.a;
        }
    return image;
}

/// Writes a w x h picture of one colour as a PNG at `path`, making its folders.
inline void writeSolidPicture(const std::filesystem::path& path, int w, int h, engine::Color4B colour) {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(solidImage(w, h, colour).savePng(path.string())) << path;
}

}  // namespace support
