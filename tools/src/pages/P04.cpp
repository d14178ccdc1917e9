// Page 4: the Moon's phases. The Sun button stands at the lower left of the Earth and lights the
// Earth, the Moon and the phase pictures from there; the 60 phase pictures show the Moon as seen
// from the Earth for the Moon's direction on the page.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p4/";
const double kEarthX = 320, kEarthY = 768 - 499, kEarthR = 44, kMoonOrbit = 150;
const double kSunX = 50, kSunY = 768 - 280;
// Where the Sun stands seen from the Earth: a screen angle (y down), clockwise from the right,
// the same convention as the page's Moon angle (about 141 degrees: down and to the left).
const double kSunAngle = std::atan2(kSunY - kEarthY, kSunX - kEarthX);

Image earth(bool lit) {
    Image img(120, 120);
    CairoPtr cr = img.context();
    if (lit) {
        drawBody(cr.get(), 60, 60, kEarthR, "earth", kSunAngle, 21, 0.85);
    } else {
        drawBody(cr.get(), 60, 60, kEarthR, "earth", M_PI, 21, 0.0);
        fillCircle(cr.get(), 60, 60, kEarthR, {0.02, 0.03, 0.1, 0.65});
    }
    return img;
}

// The Earth's shadow, reaching away from the Sun from the Earth's night half; centred on the
// Earth. The umbra narrows slowly as it goes, a faint penumbra widens round it.
Image earthShadow() {
    const int size = 760;
    const double half = size / 2.0, length = half - 8;
    Image img(size, size);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    cairo_translate(c, half, half);
    cairo_rotate(c, kSunAngle + M_PI);
    for (bool umbra : {false, true}) {
        double spread = umbra ? -0.12 : 0.35;  // radii gained (lost) over the length
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, length, 0);
        double a = umbra ? 0.55 : 0.18;
        cairo_pattern_add_color_stop_rgba(g, 0, 0.02, 0.02, 0.08, a);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.02, 0.08, 0);
        cairo_new_path(c);
        cairo_move_to(c, 0, -kEarthR);
        cairo_line_to(c, length, -kEarthR * (1 + spread));
        cairo_line_to(c, length, kEarthR * (1 + spread));
        cairo_line_to(c, 0, kEarthR);
        cairo_close_path(c);
        cairo_set_source(c, g);
        cairo_fill(c);
        cairo_pattern_destroy(g);
    }
    return img;
}

// Sunlight from the Sun button: a glow round it and rays fanning out towards the Earth and Moon.
Image sunshine() {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    glow(c, kSunX, kSunY, 420, palette().corona.withAlpha(0.35));
    const double towardEarth = kSunAngle + M_PI;
    for (int i = -6; i <= 6; ++i) {
        double a = towardEarth + i * 0.09;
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

// Phase i is what the page shows for the Moon directions 6i to 6i + 6 degrees, clockwise on
// screen from the right of the Earth; it is drawn for the middle one. The elongation is the angle
// between the Moon and the Sun seen from the Earth. The Moon goes round clockwise, so it waxes
// while its direction runs on from the Sun's, by up to half a turn, and wanes on the way back;
// the pictures show the sky of the book's northern readers (a waxing Moon lit on the right).
Image phase(int index) {
    Image img(layout::kPhaseW, layout::kPhaseH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    nightSky(c, layout::kPhaseW, layout::kPhaseH, 400, 1.4);
    double past = std::fmod((index * 6 + 3) * M_PI / 180 - kSunAngle + 4 * M_PI, 2 * M_PI);  // 0 new
    bool waxing = past < M_PI;
    double elongation = waxing ? past : 2 * M_PI - past;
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
