// Page 18: four dwarf planets to tap for their names.
#include <algorithm>
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p18/", kContent = "Images/Scenes/Content/";
const char* kStyles[] = {"ceres", "pluto", "eris", "makemake"};
const double kRadii[] = {46, 60, 56, 50};

Image dwarf(int n) {
    int s = static_cast<int>(2 * kRadii[n - 1] + 10);
    Image img(s, s);
    CairoPtr cr = img.context();
    drawBody(cr.get(), s / 2.0, s / 2.0, kRadii[n - 1], kStyles[n - 1], M_PI * 0.85, 180 + n);
    return img;
}

void sizes(cairo_t* c, double w, double h, Lang lang, TextLog* log) {
    // The Moon beside Pluto and Ceres, to scale (Moon 3,474 km, Pluto 2,377 km, Ceres 940 km), side
    // by side with a gap between them and at the picture's edges, so none is cut or covered.
    const double scale[] = {1, 2377.0 / 3474, 940.0 / 3474}, gap = 12, y = h * 0.58;
    const double base = std::min(h * 0.36, (w - 4 * gap) / (2 * (scale[0] + scale[1] + scale[2])));
    const char* styles[] = {"moon", "pluto", "ceres"};
    TextStyle st{20, true, palette().textOnDark, Align::Center, 1.1};
    double left = gap;
    for (int i = 0; i < 3; ++i) {
        const double r = base * scale[i], x = left + r;
        drawBody(c, x, y, r, styles[i], M_PI * 0.85, 3 + i);
        // Each name centred over its body, kept a gap inside the picture's edges.
        const std::string name = content().str(lang, "VB_18_1", styles[i]);
        const double half = measureText(lang, name, st, 120).width / 2;
        const double centre = std::clamp(x, gap + half, w - gap - half);
        drawText(c, lang, name, st, centre - 60, 12, 120, log);
        left += 2 * r + gap;
    }
}

void plutoHeart(cairo_t* c, double w, double h, Lang, TextLog*) {
    drawBody(c, w / 2, h / 2, h * 0.4, "pluto", M_PI * 0.85, 18);
    cairo_new_path(c);
    double cx = w / 2 + 10, cy = h / 2 + 10, s = h * 0.3;
    cairo_move_to(c, cx, cy + s * 0.32);
    cairo_curve_to(c, cx - s * 0.5, cy, cx - s * 0.3, cy - s * 0.4, cx, cy - s * 0.14);
    cairo_curve_to(c, cx + s * 0.3, cy - s * 0.4, cx + s * 0.5, cy, cx, cy + s * 0.32);
    setColor(c, {1, 0.96, 0.92, 0.75});
    cairo_fill(c);
}
}  // namespace

void registerP18(Registry& r) {
    r.add(kDir + "p18_bg{L}.png", [](const PaintContext& c) { return sceneBackground(c, 1818, "title_18"); });
    for (int n = 1; n <= 4; ++n) {
        std::string k = "p18_" + std::to_string(n);
        r.add(kDir + k + ".png", [n](const PaintContext&) { return dwarf(n); });
        r.add(kDir + k + "_txt{L}.png", [k](const PaintContext& c) {
            return labelImage(c.lang, content().str(c.lang, k + "_txt"), c.log, 24);
        });
    }
    const int w = layout::kVbPicW, h = layout::kVbCaptionedPicH;
    r.add(kContent + "VB_18_1{L}.png",
          [w, h](const PaintContext& c) { return panelPicture(c, w, h, sizes); });
    r.add(kContent + "VB_18_2.png",
          [w, h](const PaintContext& c) { return panelPicture(c, w, h, plutoHeart); });
}

}  // namespace assets
