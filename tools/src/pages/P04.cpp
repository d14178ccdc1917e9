// Page 4: the Moon's phases. The Sun lights the Moon from the left; the 60 phase pictures show
// the Moon as seen from the Earth for the Moon's direction on the page.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p4/";
const double kEarthX = 320, kEarthY = 768 - 499, kEarthR = 44, kMoonOrbit = 150;
const double kSunX = 50, kSunY = 768 - 280;

Image earth(bool lit) {
    Image img(120, 120);
    CairoPtr cr = img.context();
    if (lit) {
        drawBody(cr.get(), 60, 60, kEarthR, "earth", M_PI, 21, 0.85);
    } else {
        drawBody(cr.get(), 60, 60, kEarthR, "earth", M_PI, 21, 0.0);
        fillCircle(cr.get(), 60, 60, kEarthR, {0.02, 0.03, 0.1, 0.65});
    }
    return img;
}

// The Earth's shadow, reaching right (away from the Sun); centred on the Earth.
Image earthShadow() {
    const int w = 760, h = 2 * static_cast<int>(kEarthR) + 8;
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_pattern_t* g = cairo_pattern_create_linear(w / 2.0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.02, 0.02, 0.08, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.02, 0.08, 0);
    cairo_new_path(cr.get());
    cairo_move_to(cr.get(), w / 2.0, 4);
    cairo_line_to(cr.get(), w, h / 2.0 - 10);
    cairo_line_to(cr.get(), w, h / 2.0 + 10);
    cairo_line_to(cr.get(), w / 2.0, h - 4);
    cairo_close_path(cr.get());
    cairo_set_source(cr.get(), g);
    cairo_fill(cr.get());
    cairo_pattern_destroy(g);
    return img;
}

Image sunshine() {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    glow(c, kSunX, kSunY, 420, palette().corona.withAlpha(0.35));
    for (int i = -6; i <= 6; ++i) {
        double a = i * 0.09;
        cairo_pattern_t* g =
            cairo_pattern_create_linear(kSunX, kSunY, kSunX + 900 * std::cos(a), kSunY + 900 * std::sin(a));
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.6, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
        cairo_new_path(c);
        cairo_move_to(c, kSunX, kSunY);
        cairo_line_to(c, kSunX + 900 * std::cos(a - 0.02), kSunY + 900 * std::sin(a - 0.02));
        cairo_line_to(c, kSunX + 900 * std::cos(a + 0.02), kSunY + 900 * std::sin(a + 0.02));
        cairo_close_path(c);
        cairo_set_source(c, g);
        cairo_fill(c);
        cairo_pattern_destroy(g);
    }
    return img;
}

Image sunButton(bool lit) {
    Image img(140, 140);
    CairoPtr cr = img.context();
    if (lit) {
        drawSun(cr.get(), 70, 70, 44);
    } else {
        glow(cr.get(), 70, 70, 64, palette().corona.withAlpha(0.2));
        fillCircle(cr.get(), 70, 70, 44, {0.55, 0.36, 0.2, 1});
        strokeCircle(cr.get(), 70, 70, 44, palette().sunMid, 3);
        // A small finger hint on the unlit Sun: tap to switch the light on.
        sparkle(cr.get(), 104, 34, 12, palette().title);
    }
    return img;
}

// Phase i covers the Moon directions 6i to 6i + 6 degrees, clockwise on screen from the right of
// the Earth; the Sun is to the left, so the elongation is the angle between the Moon's direction
// and the direction of the Sun. The Moon goes round clockwise, so from 180 to 360 degrees it
// waxes; the pictures show the sky of the book's northern readers (a waxing Moon lit on the right).
Image phase(int index) {
    Image img(layout::kPhaseW, layout::kPhaseH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    nightSky(c, layout::kPhaseW, layout::kPhaseH, 400, 1.4);
    double d = (index * 6 + 3) * M_PI / 180;
    double elongation = std::acos(-std::cos(d));  // 0 new, pi full
    bool waxing = std::sin(d) < 0;                // above the Earth on screen: after new moon
    // The disc sits in the part both texture rectangles show (x 20 to 325).
    drawMoonPhase(c, 173, 150, 112, elongation, waxing, 7);
    return img;
}

void moonOrbitScene(cairo_t* c) {
    dashedCircle(c, kEarthX, kEarthY, kMoonOrbit, palette().panelEdge.withAlpha(0.45), 2, 8);
}
}  // namespace

void registerP4(Registry& r) {
    r.add(kDir + "p4_bg{L}.png",
          [](const PaintContext& c) { return sceneBackground(c, 404, "title_4", moonOrbitScene); });
    r.add(kDir + "p4_1_earth.png", [](const PaintContext&) { return earth(false); });
    r.add(kDir + "p4_2_earth.png", [](const PaintContext&) { return earth(true); });
    r.add(kDir + "p4_2_earth_shadow.png", [](const PaintContext&) { return earthShadow(); });
    r.add(kDir + "p4_2_sunshine.png", [](const PaintContext&) { return sunshine(); });
    r.add(kDir + "p4_1_sun.png", [](const PaintContext&) { return sunButton(false); });
    r.add(kDir + "p4_2_sun.png", [](const PaintContext&) { return sunButton(true); });
    for (int i = 0; i < 60; ++i)
        r.add(kDir + "P04_VB_BT_" + std::to_string(i) + ".png",
              [i](const PaintContext&) { return phase(i); });
}

}  // namespace assets
