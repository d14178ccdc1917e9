// Page 5: eclipses. Band A (top): a solar eclipse, the Moon between the Sun and the Earth, whose
// shadow slides over the Sun in the view on the right. Band B (bottom): a lunar eclipse, the Moon
// in the Earth's shadow, whose shadow slides over the Moon in the view on the right.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p5/";
// Band geometry: the left panel (556 x 224) starts at x 20; the right view (448 x 224) is centred
// at x 800 and reaches the screen's right edge. The page puts shadow A at x 882 and shadow B at
// x 884 when the Moon is level with the Earth: the windows are centred there.
const int kLeftW = 556, kBandH = 224, kViewW = 448;
const double kWindowA = 882 - (800 - kViewW / 2.0), kWindowB = 884 - (800 - kViewW / 2.0);
const double kWindowY = kBandH / 2.0;
const double kSunDiscR = 76, kMoonViewR = 66;

Image leftPanel() {
    Image img(kLeftW, kBandH);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, kLeftW, kBandH, 24);
    drawSun(cr.get(), 40, 130, 30, 5);
    return img;
}

Image cover(double windowX, double windowR) {
    Image img(kViewW, kBandH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    drawPanel(c, -30, 0, kViewW + 30, kBandH, 24);
    cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(c);
    cairo_arc(c, windowX, kWindowY, windowR, 0, 2 * M_PI);
    cairo_fill(c);
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
    strokeCircle(c, windowX, kWindowY, windowR + 1.5, palette().panelEdge, 4);
    return img;
}

Image view(bool solar) {
    Image img(kViewW, kBandH);
    CairoPtr cr = img.context();
    nightSky(cr.get(), kViewW, kBandH, solar ? 51 : 52, 1.5);
    if (solar) {
        glow(cr.get(), kWindowA, kWindowY, 110, palette().corona.withAlpha(0.7));
        drawSun(cr.get(), kWindowA, kWindowY, kSunDiscR, 9, false);
    } else {
        drawBody(cr.get(), kWindowB, kWindowY, kMoonViewR, "moon", M_PI / 2, 12, 0.1);
    }
    return img;
}

Image shadow(bool solar) {
    double r = solar ? kSunDiscR + 4 : kMoonViewR + 34;
    int s = static_cast<int>(2 * r + 8);
    Image img(s, s);
    CairoPtr cr = img.context();
    if (solar) {
        fillCircle(cr.get(), s / 2.0, s / 2.0, r, {0.05, 0.05, 0.09, 1});
    } else {
        // The Earth's umbra: dark and reddish, with a soft edge.
        cairo_pattern_t* g = cairo_pattern_create_radial(s / 2.0, s / 2.0, r * 0.7, s / 2.0, s / 2.0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.35, 0.08, 0.05, 0.82);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.08, 0.05, 0);
        cairo_new_path(cr.get());
        cairo_arc(cr.get(), s / 2.0, s / 2.0, r, 0, 2 * M_PI);
        cairo_set_source(cr.get(), g);
        cairo_fill(cr.get());
        cairo_pattern_destroy(g);
    }
    return img;
}

Image body(const char* style, double r) {
    int s = static_cast<int>(2 * r + 6);
    Image img(s, s);
    CairoPtr cr = img.context();
    drawBody(cr.get(), s / 2.0, s / 2.0, r, style, M_PI, 30);
    return img;
}

// The shadow cones: A runs from the Moon to the Earth, B from the Earth away from the Sun.
Image bar(bool solar) {
    int w = solar ? 60 : 150, h = solar ? 30 : 56;
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    cairo_new_path(c);
    if (solar) {
        cairo_move_to(c, 0, 2);
        cairo_line_to(c, w, h / 2.0 - 3);
        cairo_line_to(c, w, h / 2.0 + 3);
        cairo_line_to(c, 0, h - 2);
    } else {
        cairo_move_to(c, 0, 0);
        cairo_line_to(c, w, 12);
        cairo_line_to(c, w, h - 12);
        cairo_line_to(c, 0, h);
    }
    cairo_close_path(c);
    setColor(c, {0.02, 0.02, 0.08, 0.6});
    cairo_fill(c);
    return img;
}

Image title(const PaintContext& ctx, const char* key) {
    return labelImage(ctx.lang, content().str(ctx.lang, key), ctx.log, 24);
}
}  // namespace

void registerP5(Registry& r) {
    r.add(kDir + "p_BG.png", [](const PaintContext&) {
        Image img(layout::kScreenW, layout::kScreenH);
        CairoPtr cr = img.context();
        nightSky(cr.get(), layout::kScreenW, layout::kScreenH, 505);
        return img;
    });
    r.add(kDir + "p5_L_bg.png", [](const PaintContext&) { return leftPanel(); });
    r.add(kDir + "p5_R_A_bg.png", [](const PaintContext&) { return view(true); });
    r.add(kDir + "p5_R_B_bg.png", [](const PaintContext&) { return view(false); });
    r.add(kDir + "p5_R_A_shadow.png", [](const PaintContext&) { return shadow(true); });
    r.add(kDir + "p5_R_B_shadow.png", [](const PaintContext&) { return shadow(false); });
    r.add(kDir + "p5_R_A_cover.png", [](const PaintContext&) { return cover(kWindowA, kSunDiscR + 8); });
    r.add(kDir + "p5_R_B_cover.png", [](const PaintContext&) { return cover(kWindowB, kMoonViewR + 8); });
    r.add(kDir + "p5_A_title{L}.png", [](const PaintContext& c) { return title(c, "p5_A_title"); });
    r.add(kDir + "p5_B_title{L}.png", [](const PaintContext& c) { return title(c, "p5_B_title"); });
    r.add(kDir + "p5_A_bar.png", [](const PaintContext&) { return bar(true); });
    r.add(kDir + "p5_B_bar.png", [](const PaintContext&) { return bar(false); });
    r.add(kDir + "p5_A_moon.png", [](const PaintContext&) { return body("moon", 13); });
    r.add(kDir + "p5_B_moon.png", [](const PaintContext&) { return body("moon", 13); });
    r.add(kDir + "p5_A_earth.png", [](const PaintContext&) { return body("earth", 28); });
    r.add(kDir + "p5_B_earth.png", [](const PaintContext&) { return body("earth", 28); });
}

}  // namespace assets
