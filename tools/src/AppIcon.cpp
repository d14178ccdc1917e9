/*
 * Draws the application icon, a ringed planet on a rounded piece of night sky, and writes it as
 * PNG in each listed size. Every measure is a fraction of the size, so each icon is drawn afresh
 * rather than scaled from a larger one.
 */
#include "AppIcon.h"

#include <cstdio>
#include <filesystem>

#include "Draw.h"
#include "Palette.h"
#include "art/Bodies.h"

namespace assets {

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

Image appIcon(int size) {
    Image img(size, size);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    const double s = size;
    // The theme's icons keep a small margin; the sky fills the rest.
    const double margin = s * 0.04, side = s - 2 * margin;
    cairo_save(c);
    roundedRectPath(c, margin, margin, side, side, side * 0.22);
    // Keeps gradient, glow and stars inside the rounded square. The restore below lifts the clip
    // before the planet and the border are drawn.
    cairo_clip(c);
    verticalGradient(c, margin, margin, side, side, palette().skyTop, palette().skyBottom);
    glow(c, s * 0.62, s * 0.58, s * 0.5, palette().nebulaA.withAlpha(0.35));
    // Below 32 pixels stars would be noise.
    if (size >= 32) {
        stars(c, margin, margin, side, side, 11, size >= 128 ? 26 : 8, s * 0.012);
        sparkle(c, s * 0.24, s * 0.25, s * 0.09, palette().starWarm);
    }
    cairo_restore(c);
    drawBody(c, s * 0.52, s * 0.56, s * 0.19, "saturn", M_PI * 0.8, 5);  // the ring stays inside
    // Drawn last and without the clip, so the outer half of the line is not cut off.
    if (size >= 32) strokeRounded(c, margin, margin, side, side, side * 0.22, palette().panelEdge, s * 0.015);
    return img;
}

bool writeAppIcons(const std::string& dir, const std::string& name) {
    namespace fs = std::filesystem;
    for (int size : appIconSizes()) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        fs::path folder = fs::path(dir) / "hicolor" / square / "apps";
        std::error_code error;
        fs::create_directories(folder, error);
        const std::string path = (folder / (name + ".png")).string();
        // A folder error is tested first, which spares drawing an icon that has nowhere to go. The
        // first failure ends the run; icons already written stay.
        if (error || !appIcon(size).writePng(path)) {
            std::fprintf(stderr, "astrelle-assets: cannot write the icon %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace assets
