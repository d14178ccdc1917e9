// ScreenLayout: generated pictures placed on the 1024 x 768 screen the way a page places them, to
// measure what lands where: boxes, the pixels that show, and a composed screen.
#pragma once

#include <vector>

#include "AssetsFixture.h"

namespace assets_test {

inline constexpr double kScreenW = 1024, kScreenH = 768;

// A rectangle on the screen, y measured down from the top.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool intersects(const Box& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool inside(const Box& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};
inline Box screenBox() {
    return {0, 0, kScreenW, kScreenH};
}

// A picture where a page puts it: the anchor point (ax, ay) of the picture at (x, y) on the
// screen, y up from the bottom, as the pages give positions.
struct Placed {
    const engine::Image* image = nullptr;
    double x = 0, y = 0, ax = 0.5, ay = 0.5;

    double left() const { return x - ax * image->width; }
    double top() const { return kScreenH - y - (1 - ay) * image->height; }
    Box bounds() const { return {left(), top(), left() + image->width, top() + image->height}; }
    // The pixel under a screen point (y down); transparent outside the picture.
    Rgba at(double sx, double sy) const;
    // The box round the pixels that show at least `minAlpha`.
    Box visibleBounds(int minAlpha = 100) const;
};

// How many pixels of `object` showing at least `minAlpha` lie inside `box`.
int pixelsInside(const Placed& object, const Box& box, int minAlpha = 128);

// The centre of the pixels of `p` for which `pick` holds, on screen (y down); false when none do.
template <typename Pick>
bool centreOf(const Placed& p, Pick pick, double& cx, double& cy) {
    double sx = 0, sy = 0;
    long n = 0;
    for (int y = 0; y < p.image->height; ++y)
        for (int x = 0; x < p.image->width; ++x)
            if (pick(pixel(*p.image, x, y))) sx += x + 0.5, sy += y + 0.5, ++n;
    if (!n) return false;
    cx = p.left() + sx / n, cy = p.top() + sy / n;
    return true;
}

// A screen composed from pictures drawn in order, each over the ones before.
class Canvas {
  public:
    Canvas();
    void draw(const Placed& p);
    Rgba at(int x, int y) const;  // y down
    double luminance(int x, int y) const;

  private:
    std::vector<double> rgb_;  // straight colour, opaque screen
};

}  // namespace assets_test
