// Viewport: how the design area maps onto a window with the show-all policy: scaled to fit whole,
// centred, with borders on the two sides that are left over.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct Viewport {
    Size design{1024, 768};
    Size window{1024, 768};          // pixels
    float scale = 1;                 // window pixels per design point
    float offsetX = 0, offsetY = 0;  // the design area's top-left corner in window pixels

    static Viewport showAll(const Size& design, const Size& window) {
        Viewport v;
        v.design = design;
        v.window = window;
        if (design.width <= 0 || design.height <= 0 || window.width <= 0 || window.height <= 0) return v;
        v.scale = std::min(window.width / design.width, window.height / design.height);
        v.offsetX = (window.width - design.width * v.scale) * 0.5f;
        v.offsetY = (window.height - design.height * v.scale) * 0.5f;
        return v;
    }
    /// A window pixel (origin top-left, y down) to design coordinates (origin bottom-left, y up).
    Vec2 windowToDesign(Vec2 pixel) const {
        return {(pixel.x - offsetX) / scale, design.height - (pixel.y - offsetY) / scale};
    }
    /// Design coordinates to a window pixel.
    Vec2 designToWindow(Vec2 point) const {
        return {offsetX + point.x * scale, offsetY + (design.height - point.y) * scale};
    }
};

}  // namespace engine
