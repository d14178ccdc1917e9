// Page 8: inside the Sun. The slider peels the layers off: the glowing surface and corona, the
// convective zone, the radiative zone, down to the core; labels name them and bubbles explain.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p8/", kContent = "Images/Scenes/Content/";
const double kSurfaceR = 170, kRadiativeR = 120, kCoreR = 72;
const double kTails[] = {43, 52, 45, 61, 63};

Image disc(double r, int margin, const std::function<void(cairo_t*, double)>& paint) {
    int s = static_cast<int>(2 * (r + margin));
    Image img(s, s);
    CairoPtr cr = img.context();
    paint(cr.get(), s / 2.0);
    return img;
}

void temperature(cairo_t* c, const PaintContext& ctx, const std::string& key, double cx, double y,
                 TextLog* log) {
    TextStyle st{20, true, {0.35, 0.12, 0.02, 1}, Align::Center, 1.1};
    std::string t = content().str(ctx.lang, key);
    drawText(c, ctx.lang, t, st, cx - 110, y, 220, log);
}

Image corona() {
    return disc(kSurfaceR, 60, [](cairo_t* c, double m) {
        glow(c, m, m, kSurfaceR + 60, palette().corona.withAlpha(0.8));
        drawSun(c, m, m, kSurfaceR, 88, false);
        // Two prominences looping off the edge.
        for (double a : {-0.6, 2.4}) {
            double x = m + std::cos(a) * kSurfaceR, y = m + std::sin(a) * kSurfaceR;
            cairo_new_path(c);
            cairo_arc(c, x, y, 22, a - M_PI / 2, a + M_PI / 2);
            setColor(c, palette().sunEdge.withAlpha(0.9));
            cairo_set_line_width(c, 8);
            cairo_stroke(c);
        }
    });
}

Image convective(const PaintContext& ctx) {
    return disc(kSurfaceR, 4, [&](cairo_t* c, double m) {
        fillCircle(c, m, m, kSurfaceR, {1.0, 0.55, 0.2, 1});
        // Rising and sinking cells, drawn as rings of bubbles.
        Random rnd(8);
        for (int i = 0; i < 70; ++i) {
            double a = rnd.uniform(0, 2 * M_PI), d = rnd.uniform(kRadiativeR + 8, kSurfaceR - 8);
            strokeCircle(c, m + d * std::cos(a), m + d * std::sin(a), rnd.uniform(5, 11), {1, 0.8, 0.4, 0.7},
                         2);
        }
        temperature(c, ctx, "p8_convective_temp", m, m - kSurfaceR + 14, ctx.log);
    });
}

Image radiative(const PaintContext& ctx) {
    return disc(kRadiativeR, 4, [&](cairo_t* c, double m) {
        fillCircle(c, m, m, kRadiativeR, {1.0, 0.78, 0.3, 1});
        // Light zig-zagging outwards.
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4 + 0.3;
            cairo_new_path(c);
            for (int s = 0; s <= 6; ++s) {
                double d = kCoreR + 6 + s * (kRadiativeR - kCoreR - 14) / 6.0;
                double off = (s % 2 ? 0.12 : -0.12);
                double x = m + d * std::cos(a + off), y = m + d * std::sin(a + off);
                if (s == 0)
                    cairo_move_to(c, x, y);
                else
                    cairo_line_to(c, x, y);
            }
            setColor(c, {1, 1, 0.8, 0.8});
            cairo_set_line_width(c, 2.5);
            cairo_stroke(c);
        }
        temperature(c, ctx, "p8_radiative_temp", m, m - kRadiativeR + 10, ctx.log);
    });
}

Image core(const PaintContext& ctx) {
    return disc(kCoreR, 4, [&](cairo_t* c, double m) {
        glow(c, m, m, kCoreR, {1, 1, 0.9, 1});
        fillCircle(c, m, m, kCoreR * 0.9, {1, 0.97, 0.8, 1});
        temperature(c, ctx, "p8_core_temp", m, m - 12, ctx.log);
    });
}

void sunPicture(cairo_t* c, double w, double h, Lang, TextLog*) {
    drawSun(c, w * 0.45, h * 0.55, std::min(w, h) * 0.32, 17);
    double r = std::min(w, h) * 0.32;
    cairo_new_path(c);
    cairo_arc(c, w * 0.45 + r * 0.8, h * 0.55 - r * 0.75, r * 0.3, M_PI, 2 * M_PI);
    setColor(c, palette().sunEdge);
    cairo_set_line_width(c, 6);
    cairo_stroke(c);
}

void sizePicture(cairo_t* c, double w, double h, Lang lang, TextLog* log) {
    drawSun(c, w * 0.62, h * 0.6, h * 0.7, 19, false);
    drawBody(c, w * 0.14, h * 0.5, 6, "earth", M_PI, 2);
    TextStyle st{22, true, palette().textOnDark, Align::Left, 1.3};
    drawText(c, lang, content().str(lang, "VB_8_2", "label"), st, 14, 16, w * 0.55, log);
}
}  // namespace

void registerP8(Registry& r) {
    r.add(kDir + "p8_bg{L}.png", [](const PaintContext& c) { return sceneBackground(c, 808, "title_8"); });
    for (int n = 1; n <= 5; ++n) {
        std::string k = "p8_" + std::to_string(n);
        r.add(k + "txt{L}.png", [k](const PaintContext& c) {
            return labelImage(c.lang, content().str(c.lang, k + "txt"), c.log, 22);
        });
        double tail = kTails[n - 1];
        r.add(k + "BB{L}.png", [k, tail](const PaintContext& c) {
            return bubbleImage(c.lang, content().str(c.lang, k + "BB"), Tail::Left, tail, 430, c.log);
        });
    }
    r.add("p8_1corona.png", [](const PaintContext&) { return corona(); });
    r.add("p8_2convective{L}.png", convective);
    r.add("p8_3radiative{L}.png", radiative);
    r.add("p8_4core{L}.png", core);
    r.add(kContent + "VB_8_1.png", [](const PaintContext& c) {
        return panelPicture(c, layout::kVbPicW, layout::kVbCaptionedPicH, sunPicture);
    });
    r.add(kContent + "VB_8_2{L}.png", [](const PaintContext& c) {
        return panelPicture(c, layout::kVbPicW, layout::kVbPicH, sizePicture);
    });
    r.add(kContent + "VB_8_1_Popup{L}.png",
          [](const PaintContext& c) { return popupPicture(c, sunPicture); });
}

}  // namespace assets
