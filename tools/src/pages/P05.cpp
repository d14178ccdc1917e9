// Page 5: eclipses, in two bands with the Sun on the left. Band A (top): a solar eclipse, the Moon
// between the Sun and the Earth casting its shadow cone on the Earth; the view on the right is the
// Sun seen from the Earth, which the Moon covers, its corona glowing round it. Band B (bottom): a
// lunar eclipse, the Moon in the Earth's shadow, turning copper red; the view on the right is the
// Moon with the Earth's shadow sliding over it. The bars are the tracks the reader drags the
// Moons along.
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
// In the views: the Sun, the Moon that covers it (a little larger: a total eclipse), the window
// wide enough to show the corona; the Moon of band B and the Earth's umbra crossing it.
const double kSunDiscR = 56, kCoveringMoonR = 58, kWindowAR = 100;
const double kMoonViewR = 66, kUmbraViewR = 92, kWindowBR = kMoonViewR + 8;
// In the bands: the Moon and the Earth as the page places them (y up), and their sizes.
const double kMoonR = 11, kEarthR = 20;
const double kEarthAX = 330, kMoonAX = 285, kEarthBX = 560, kMoonBX = 650;
// The Moons' tracks: the circles the page projects a drag onto, and how far up and down it lets them go.
struct Track {
    double centreX, radius, barX, lowX, highX;
};
const Track kTrackA{430, 145, 295, 260, 305}, kTrackB{560, 90, 640, 625, 650};
const double kTrackReach = 65;
// The umbra colour: the little sunlight the Earth's air bends into its shadow turns the Moon red.
const Color kUmbra{0.28, 0.07, 0.03, 0.8};

Image leftPanel() {
    Image img(kLeftW, kBandH);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, kLeftW, kBandH, 24);
    drawSun(cr.get(), 40, kBandH / 2.0, 30, 5);  // on the band's middle line, level with the Earths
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
        drawCorona(cr.get(), kWindowA, kWindowY, kSunDiscR, 1.0);
        drawSun(cr.get(), kWindowA, kWindowY, kSunDiscR, 9, false);
    } else {
        drawBody(cr.get(), kWindowB, kWindowY, kMoonViewR, "moon", M_PI, 12, 0.1);
    }
    return img;
}

// What slides over the view: in A the Moon's dark near side, in B the Earth's umbra, copper red
// over the Moon, with a soft penumbral edge.
Image shadow(bool solar) {
    double r = solar ? kCoveringMoonR : kUmbraViewR;
    int s = static_cast<int>(2 * r + 8);
    Image img(s, s);
    CairoPtr cr = img.context();
    if (solar) {
        fillCircle(cr.get(), s / 2.0, s / 2.0, r, {0.04, 0.04, 0.08, 1});
    } else {
        cairo_pattern_t* g = cairo_pattern_create_radial(s / 2.0, s / 2.0, r * 0.75, s / 2.0, s / 2.0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.14, 0.05, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.14, 0.05, 0);
        cairo_new_path(cr.get());
        cairo_arc(cr.get(), s / 2.0, s / 2.0, r, 0, 2 * M_PI);
        cairo_set_source(cr.get(), g);
        cairo_fill(cr.get());
        cairo_pattern_destroy(g);
    }
    return img;
}

// A shadow cone along +x from a body of radius r at (x, y): the umbra from its full width to
// `umbraEnd` half-width at `length`, the penumbra widening to `penumbraEnd`.
void shadowCone(cairo_t* c, double x, double y, double r, double length, double umbraEnd, double penumbraEnd,
                const Color& umbra) {
    for (bool inner : {false, true}) {
        double end = inner ? umbraEnd : penumbraEnd;
        cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + length, y);
        Color col = inner ? umbra : Color{0.05, 0.04, 0.12, 0.3};
        cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, col.a);
        cairo_pattern_add_color_stop_rgba(g, 0.8, col.r, col.g, col.b, col.a * 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
        cairo_new_path(c);
        cairo_move_to(c, x, y - r);
        cairo_line_to(c, x + length, y - end);
        cairo_line_to(c, x + length, y + end);
        cairo_line_to(c, x, y + r);
        cairo_close_path(c);
        cairo_set_source(c, g);
        cairo_fill(c);
        cairo_pattern_destroy(g);
    }
}

// Moon A carries its own shadow: the cone runs from its night side away from the Sun, long
// enough to reach the Earth's day side when the Moon is level with it, and moves with the Moon.
Image moonWithShadow() {
    const double length = kEarthAX - kMoonAX - kEarthR + 8;  // ends under the Earth's rim
    int w = static_cast<int>(2 * (length + 2)), h = static_cast<int>(2 * (kMoonR + 6));
    Image img(w, h);
    CairoPtr cr = img.context();
    shadowCone(cr.get(), w / 2.0, h / 2.0, kMoonR, length, 3, kMoonR + 4, {0.01, 0.01, 0.05, 0.8});
    drawBody(cr.get(), w / 2.0, h / 2.0, kMoonR, "moon", M_PI, 30);
    return img;
}

// Earth B carries the Earth's shadow: the umbra narrowing away from the Sun and reaching past the
// Moon, drawn over the Moon (the Earth comes after it on the page), so the Moon turns red in it.
Image earthWithShadow() {
    const double length = kMoonBX - kEarthBX + kMoonR + 24;
    int w = static_cast<int>(2 * (length + 2)), h = static_cast<int>(2 * (kEarthR + 16));
    Image img(w, h);
    CairoPtr cr = img.context();
    shadowCone(cr.get(), w / 2.0, h / 2.0, kEarthR, length, kEarthR * 0.68, kEarthR + 12, kUmbra);
    drawBody(cr.get(), w / 2.0, h / 2.0, kEarthR, "earth", M_PI, 31);
    return img;
}

Image body(const char* style, double r) {
    int s = static_cast<int>(2 * r + 6);
    Image img(s, s);
    CairoPtr cr = img.context();
    drawBody(cr.get(), s / 2.0, s / 2.0, r, style, M_PI, 30);
    return img;
}

// A bar: the dotted track the page lets the Moon slide along (part of the drag circle, up to
// kTrackReach above and below the band's middle line, within the page's x limits).
Image bar(const Track& t) {
    const int w = 70, h = static_cast<int>(2 * kTrackReach + 30);
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    const bool leftOfCentre = t.barX < t.centreX;
    cairo_new_path(c);
    for (double dy = -kTrackReach; dy <= kTrackReach + 0.1; dy += 2) {
        double dx = std::sqrt(std::max(0.0, t.radius * t.radius - dy * dy));
        double x = std::clamp(leftOfCentre ? t.centreX - dx : t.centreX + dx, t.lowX, t.highX);
        cairo_line_to(c, x - t.barX + w / 2.0, h / 2.0 - dy);
    }
    double dash[2] = {4, 6};
    cairo_set_dash(c, dash, 2, 0);
    setColor(c, palette().textSoft.withAlpha(0.7));
    cairo_set_line_width(c, 3);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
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
    r.add(kDir + "p5_R_A_cover.png", [](const PaintContext&) { return cover(kWindowA, kWindowAR); });
    r.add(kDir + "p5_R_B_cover.png", [](const PaintContext&) { return cover(kWindowB, kWindowBR); });
    r.add(kDir + "p5_A_title{L}.png", [](const PaintContext& c) { return title(c, "p5_A_title"); });
    r.add(kDir + "p5_B_title{L}.png", [](const PaintContext& c) { return title(c, "p5_B_title"); });
    r.add(kDir + "p5_A_bar.png", [](const PaintContext&) { return bar(kTrackA); });
    r.add(kDir + "p5_B_bar.png", [](const PaintContext&) { return bar(kTrackB); });
    r.add(kDir + "p5_A_moon.png", [](const PaintContext&) { return moonWithShadow(); });
    r.add(kDir + "p5_B_moon.png", [](const PaintContext&) { return body("moon", kMoonR); });
    r.add(kDir + "p5_A_earth.png", [](const PaintContext&) { return body("earth", kEarthR); });
    r.add(kDir + "p5_B_earth.png", [](const PaintContext&) { return earthWithShadow(); });
}

}  // namespace assets
