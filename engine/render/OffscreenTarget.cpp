/*
 * Gives a concrete target its design-point pixel lookup and PNG screenshots, both built on the
 * viewport and captures that the derived class supplies.
 */
#include "engine/render/OffscreenTarget.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Color4B OffscreenTarget::readDesignPixel(float x, float y) const {
    Vec2 p = viewport_.designToWindow({x, y});
    // Floor, not a bare cast: -0.5 must become -1, outside the target, not pixel 0.
    return readPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

bool OffscreenTarget::saveScreenshot(const std::string& path) {
    Image image = captureDesignArea();
    if (image.empty()) {
        logWarning("cannot take a screenshot: %s", path.c_str());
        return false;
    }
    return image.savePng(path);
}

bool OffscreenTarget::saveScreenshot(const DrawList& list, const std::string& path) {
    present(list);
    return saveScreenshot(path);
}

}  // namespace engine
