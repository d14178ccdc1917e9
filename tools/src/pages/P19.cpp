// Page 19: the asteroid belt between Mars and Jupiter, and the Trojans on Jupiter's orbit.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
// Draws a Sun-centred orbit scene as separate pictures: a background with two dashed orbits, a
// ring of rocks, two small rock clusters, three bodies and their labels. registerP19 ties each
// file name to the painter that makes it. Every painter that scatters rocks starts its own Random
// from a fixed seed, so the painters share no generator and can run in any order.
const std::string kDir = "Images/Scenes/p19/", kContent = "Images/Scenes/Content/";
// Orbits around the Sun at (323, 500) from the bottom: Mars 112, Jupiter 240, Trojans 225. The
// belt lies between 160 and 205, outside the page's hole rectangle (+-122 x +-93.5).
const double kCx = 323, kCy = 768 - 500, kMarsOrbit = 112, kJupiterOrbit = 240, kBeltIn = 160, kBeltOut = 205;

Image background(const PaintContext& ctx) {
    return sceneBackground(ctx, 1919, "title_19", [](cairo_t* c) {
        dashedCircle(c, kCx, kCy, kMarsOrbit, {1, 0.6, 0.45, 0.45}, 2, 7);
        dashedCircle(c, kCx, kCy, kJupiterOrbit, {1, 0.85, 0.6, 0.45}, 2, 7);
    });
}

// The side is 2 * 205 + 10 = 420, so the ring's centre is at 210. Rock centres reach 202 at most,
// which leaves 8 pixels for the largest size, 3.4.
Image belt() {
    int s = static_cast<int>(2 * kBeltOut + 10);
    Image img(s, s);
    CairoPtr cr = img.context();
    Random rnd(1919);
    for (int i = 0; i < 420; ++i) {
        double a = rnd.uniform(0, 2 * M_PI), d = rnd.uniform(kBeltIn + 3, kBeltOut - 3);
        drawRock(cr.get(), s / 2.0 + d * std::cos(a), s / 2.0 + d * std::sin(a), rnd.uniform(1.2, 3.4),
                 2000 + i, {0.72, 0.64, 0.56, 1});
    }
    return img;
}

// The seed sets both the scatter and each rock's own seed, so the two calls give different
// clusters. Offsets of up to 28 and 18 keep the rocks inside the 74 x 54 picture.
Image trojans(uint64_t seed) {
    Image img(74, 54);
    CairoPtr cr = img.context();
    Random rnd(seed);
    for (int i = 0; i < 14; ++i)
        drawRock(cr.get(), 37 + rnd.uniform(-28, 28), 27 + rnd.uniform(-18, 18), rnd.uniform(2, 4.5),
                 seed + i, {0.8, 0.7, 0.55, 1});
    return img;
}

// With sun set, style is ignored and the side grows by 1.6: radius 40 gives 136, leaving 28 pixels
// round the disc, while radius 24 without it gives 56.
Image body(const char* style, double r, bool sun = false) {
    int s = static_cast<int>(2 * r * (sun ? 1.6 : 1) + 8);
    Image img(s, s);
    CairoPtr cr = img.context();
    if (sun)
        drawSun(cr.get(), s / 2.0, s / 2.0, r);
    else
        drawBody(cr.get(), s / 2.0, s / 2.0, r, style, M_PI, 190);
    return img;
}

void beltPicture(cairo_t* c, double w, double h, Lang, TextLog*) {
    Random rnd(191);
    for (int i = 0; i < 40; ++i)
        drawRock(c, rnd.uniform(10, w - 10), rnd.uniform(10, h - 10), rnd.uniform(3, 16), 500 + i,
                 {0.7, 0.62, 0.55, 1});
    // Drawn last, so the big rock covers the small ones behind it.
    drawRock(c, w * 0.55, h * 0.5, 46, 555, {0.62, 0.58, 0.55, 1});
}
}  // namespace

void registerP19(Registry& r) {
    r.add(kDir + "p19_bg{L}.png", background);
    r.add(kDir + "p19_1_sun.png", [](const PaintContext&) { return body("", 40, true); });
    r.add(kDir + "p19_2_mars.png", [](const PaintContext&) { return body("mars", 12); });
    r.add(kDir + "p19_3_asteroid.png", [](const PaintContext&) { return belt(); });
    r.add(kDir + "p19_5_jupiter.png", [](const PaintContext&) { return body("jupiter", 24); });
    r.add(kDir + "p19_4_Trojan1.png", [](const PaintContext&) { return trojans(31); });
    r.add(kDir + "p19_4_Trojan2.png", [](const PaintContext&) { return trojans(32); });
    // The lambda copies only the pointer k, which stays valid after the loop because it points to
    // a string literal.
    for (const char* k : {"p19_2_txt", "p19_3_txt", "p19_5_txt", "p19_4_txt"})
        r.add(kDir + k + std::string("{L}.png"),
              [k](const PaintContext& c) { return labelImage(c.lang, content().str(c.lang, k), c.log, 22); });
    r.add(kContent + "VB_19.png", [](const PaintContext& c) {
        return panelPicture(c, layout::kVbPicW, layout::kVbCaptionedPicH, beltPicture);
    });
}

}  // namespace assets
