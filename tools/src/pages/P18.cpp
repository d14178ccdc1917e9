// Page 18: four dwarf planets to tap for their names.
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
    // The Moon beside Pluto and Ceres, to scale: Moon 3,474 km, Pluto 2,377 km, Ceres 940 km.
    double base = h * 0.36, y = h * 0.58;
    drawBody(c, w * 0.24, y, base, "moon", M_PI * 0.85, 3);
    drawBody(c, w * 0.62, y, base * 2377 / 3474, "pluto", M_PI * 0.85, 4);
    drawBody(c, w * 0.88, y, base * 940 / 3474, "ceres", M_PI * 0.85, 5);
    TextStyle st{20, true, palette().textOnDark, Align::Center, 1.1};
    const char* keys[] = {"moon", "pluto", "ceres"};
    const double xs[] = {0.24, 0.62, 0.88};
    for (int i = 0; i < 3; ++i)
        drawText(c, lang, content().str(lang, "VB_18_1", keys[i]), st, w * xs[i] - 60, 12, 120, log);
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
