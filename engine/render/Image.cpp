/*
 * Resamples and flips RGBA8 images by copying whole four-byte pixels or whole rows, so no colour
 * value is ever blended.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image Image::resizedNearest(int w, int h) const {
    if (w == width && h == height) return *this;
    if (empty() || w <= 0 || h <= 0) return {};
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Halving a height of 4 samples rows 1 and 3, from 0.5 * 2 and 1.5 * 2; the clamp keeps
        // rounding from passing the last row.
        int sy = std::min(height - 1, static_cast<int>((y + 0.5f) * height / h));
        for (int x = 0; x < w; ++x) {
            int sx = std::min(width - 1, static_cast<int>((x + 0.5f) * width / w));
            std::memcpy(out.at(x, y), at(sx, sy), 4);
        }
    }
    return out;
}

void Image::flipRows() {
    if (empty()) return;
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // With an odd height the middle row stays in place.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), at(0, top), row);
        std::memcpy(at(0, top), at(0, bottom), row);
        std::memcpy(at(0, bottom), swap.data(), row);
    }
}

}  // namespace engine
