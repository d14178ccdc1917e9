/*
 * Maps screen points, measured down from the top, to picture pixels, and composes placed pictures
 * on an opaque screen that starts black. The measuring and drawing code samples a placed picture
 * at pixel centres through its at(), so whatever lies outside the picture reads as transparent.
 * The canvas keeps its running colours as doubles, and the order of draw() calls decides what
 * covers what.
 */
#include "ScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace assets_test {

Rgba Placed::at(double sx, double sy) const {
    // floor, because a cast alone rounds toward zero: a point 0.3 left of the picture must give
    // -1, not column 0.
    int px = static_cast<int>(std::floor(sx - left())), py = static_cast<int>(std::floor(sy - top()));
    if (px < 0 || py < 0 || px >= image->width || py >= image->height) return {0, 0, 0, 0};
    return pixel(*image, px, py);
}

Box Placed::visibleBounds(int minAlpha) const {
    int x0 = image->width, y0 = image->height, x1 = -1, y1 = -1;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (pixel(*image, x, y).a >= minAlpha) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // Right and bottom are exclusive: columns 3 to 5 with left() at 100 give 103 and 106.
    return {left() + x0, top() + y0, left() + x1 + 1, top() + y1 + 1};
}

int pixelsInside(const Placed& object, const Box& box, int minAlpha) {
    int n = 0;
    for (int y = static_cast<int>(std::floor(box.top)); y < box.bottom; ++y)
        for (int x = static_cast<int>(std::floor(box.left)); x < box.right; ++x)
            if (object.at(x + 0.5, y + 0.5).a >= minAlpha) ++n;
    return n;
}

Canvas::Canvas() : rgb_(static_cast<size_t>(kScreenW * kScreenH) * 3, 0.0) {}

void Canvas::draw(const Placed& p) {
    const Box b = p.bounds();
    for (int y = std::max(0, static_cast<int>(b.top)); y < std::min<double>(kScreenH, b.bottom); ++y)
        for (int x = std::max(0, static_cast<int>(b.left)); x < std::min<double>(kScreenW, b.right); ++x) {
            Rgba c = p.at(x + 0.5, y + 0.5);
            double a = c.a / 255.0;
            double* d = &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(kScreenW) + x) * 3];
            // Moves each channel toward the picture's by its alpha: 100 under 200 at alpha 51 (a =
            // 0.2) becomes 120.
            d[0] += (c.r - d[0]) * a, d[1] += (c.g - d[1]) * a, d[2] += (c.b - d[2]) * a;
        }
}

Rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return {0, 0, 0, 0};
    const double* d = &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(kScreenW) + x) * 3];
    return {static_cast<int>(d[0]), static_cast<int>(d[1]), static_cast<int>(d[2]), 255};
}

double Canvas::luminance(int x, int y) const {
    Rgba c = at(x, y);
    return (c.r + c.g + c.b) / 3.0;
}

}  // namespace assets_test
