/*
 * Places frames in rows, or shelves, and tries doubling widths until one gives an acceptable
 * height. The sort works on indices, so the result keeps the caller's order. Each width tried
 * overwrites the positions left by the one before.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace assets {

namespace {
int packAtWidth(std::vector<PackRect>& rects, const std::vector<size_t>& order, int width, int padding) {
    int x = padding, y = padding, shelf = 0;
    for (size_t i : order) {
        PackRect& r = rects[i];
        if (r.w + 2 * padding > width) return -1;
        // At width 256 with padding 2, a 100 x 50 frame goes to (2, 2); a 200 x 40 one would then
        // end past 256, so it opens a shelf at (2, 54).
        if (x + r.w + padding > width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + padding;
        shelf = std::max(shelf, r.h);
    }
    return y + shelf + padding;
}
}  // namespace

PackResult pack(std::vector<PackRect> rects, int padding) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].h != rects[b].h) return rects[a].h > rects[b].h;
        return rects[a].name < rects[b].name;
    });
    for (int width = 256; width <= 4096; width *= 2) {
        int height = packAtWidth(rects, order, width, padding);
        if (height > 0 && (height <= width || width == 4096)) {
            if (height > 4096) break;
            // The height is rounded up to a multiple of 4, so 97 becomes 100.
            return {width, (height + 3) / 4 * 4, rects};
        }
    }
    throw std::runtime_error("sprite sheet frames do not fit a 4096 x 4096 atlas");
}

}  // namespace assets
