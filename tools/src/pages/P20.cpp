// Page 20: how the Moon was born, in three cards: a collision with the young, molten Earth, a
// ring of rubble, the new Moon.
#include <algorithm>
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Globe.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p20/";
// Cards stand with their bottom-left corners at x 28, 360 and 692, y 270 (from the bottom).
const int kCardW = 304, kCardH = 400;

// The young Earth, still molten: a dark crust broken by glowing lava, lit from the left.
Color youngEarth(double lat, double lon) {
    double v = std::sin(lon * 0.07 + 0.4) * std::cos(lat * 0.09) +
               0.55 * std::sin(lon * 0.16 + lat * 0.13 + 1.3) + 0.3 * std::sin(lat * 0.27 - lon * 0.11 + 2.1);
    double lava = std::clamp(1 - std::abs(v) / 0.22, 0.0, 1.0) + (v > 1.15 ? 0.7 : 0.0);
    return Color{0.3, 0.12, 0.09, 1}.mix({1, 0.58, 0.18, 1}, std::min(1.0, lava));
}

void moltenEarth(cairo_t* c, double x, double y, double r) {
    glow(c, x, y, r * 1.45, {1, 0.42, 0.12, 0.8});
    drawGlobe(c, x, y, r, {10, 0, 0}, youngEarth, {M_PI * 0.8, 0.45});
}

// The young Moon, just gathered from the rubble: grey and still glowing in places.
void youngMoon(cairo_t* c, double x, double y, double r) {
    glow(c, x, y, r * 1.6, {1, 0.5, 0.2, 0.45});
    drawBody(c, x, y, r, "moon", M_PI * 0.8, 206);
    Random rnd(2063);
    for (int i = 0; i < 5; ++i)
        fillCircle(c, x + rnd.uniform(-0.5, 0.5) * r, y + rnd.uniform(-0.5, 0.5) * r,
                   r * rnd.uniform(0.08, 0.16), {1, 0.5, 0.15, 0.7});
}

// 1: a body the size of Mars (olive, cratered, with its trail) strikes the young molten Earth;
// 2: the crash throws glowing rubble into a ring round the Earth; 3: the rubble has gathered
// into the young Moon, close to the Earth.
void step(cairo_t* c, int n, double w, double h) {
    double cx = w / 2, cy = h * 0.42;
    if (n == 1) {
        moltenEarth(c, cx - 30, cy + 14, 68);
        const double ix = cx + 70, iy = cy - 56, ir = 36;  // about half the Earth's size, as Mars
        cairo_pattern_t* trail = cairo_pattern_create_linear(ix, iy, ix + 90, iy - 60);
        cairo_pattern_add_color_stop_rgba(trail, 0, 1, 0.85, 0.6, 0.5);
        cairo_pattern_add_color_stop_rgba(trail, 1, 1, 0.85, 0.6, 0);
        cairo_new_path(c);
        cairo_move_to(c, ix - ir * 0.7, iy - ir * 0.7);
        cairo_line_to(c, ix + 110, iy - 80);
        cairo_line_to(c, ix + ir * 0.7, iy + ir * 0.7);
        cairo_close_path(c);
        cairo_set_source(c, trail);
        cairo_fill(c);
        cairo_pattern_destroy(trail);
        drawBody(c, ix, iy, ir, "theia", M_PI * 0.8, 202);
        glow(c, cx + 36, cy - 22, 34, {1, 0.9, 0.5, 0.95});
    } else if (n == 2) {
        Random rnd(204);
        for (int pass = 0; pass < 2; ++pass) {
            // The ring's far half behind the Earth, its near half in front.
            if (pass == 1) moltenEarth(c, cx, cy, 60);
            for (int i = 0; i < 90; ++i) {
                double a = rnd.uniform(0, 2 * M_PI), d = rnd.uniform(82, 110);
                bool near = std::sin(a) > 0;
                if (near != (pass == 1)) continue;
                drawRock(c, cx + d * std::cos(a), cy + d * std::sin(a) * 0.32, rnd.uniform(2, 5), 400 + i,
                         {0.85, 0.55, 0.35, 1});
            }
        }
    } else {
        moltenEarth(c, cx - 34, cy + 12, 64);
        youngMoon(c, cx + 82, cy - 54, 22);
    }
}

Image card(const PaintContext& ctx, int n) {
    Image img(kCardW, kCardH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    drawPanel(c, 0, 0, kCardW, kCardH, 24);
    Image pic = cardPicture(kCardW - 28, 240, 2000 + n, [&](cairo_t* pc) { step(pc, n, kCardW - 28, 240); });
    img.blit(pic, 14, 14);
    fillCircle(c, 38, 38, 20, palette().markBg);
    TextStyle num{24, true, palette().text, Align::Center, 1};
    drawText(c, Lang::English, std::to_string(n), num, 18, 22, 40);
    TextStyle st{22, false, palette().textOnDark, Align::Left, 1.35};
    drawTextInBox(c, ctx.lang, content().str(ctx.lang, "p20_" + std::to_string(n)), st, 20, 262, kCardW - 40,
                  126, 20, ctx.log);
    return img;
}
}  // namespace

void registerP20(Registry& r) {
    r.add(kDir + "p20_bg{L}.png", [](const PaintContext& c) { return sceneBackground(c, 2020, "title_20"); });
    for (int n = 1; n <= 3; ++n)
        r.add(kDir + "p20_" + std::to_string(n) + "{L}.png",
              [n](const PaintContext& c) { return card(c, n); });
}

}  // namespace assets
