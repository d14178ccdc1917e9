// Page 2: the Sun, the Earth and the Moon, their names, the robot's bubble, pictures and pop-ups.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p2/", kContent = "Images/Scenes/Content/";
// The orbit the page computes: Sun at (313.5, 488) from the bottom, Earth orbit 190, Moon 50.
const double kSunX = 313.5, kSunY = 768 - 488, kEarthOrbit = 190, kMoonOrbit = 50;
const double kSunR = 62, kEarthR = 22, kMoonR = 9;

Image background(const PaintContext& ctx) {
    return sceneBackground(ctx, 202, "title_2", [](cairo_t* c) {
        dashedCircle(c, kSunX, kSunY, kEarthOrbit, palette().panelEdge.withAlpha(0.45), 2, 8);
    });
}

Image sunFrame() {
    Image img(static_cast<int>(kSunR * 4), static_cast<int>(kSunR * 4));
    CairoPtr cr = img.context();
    drawSun(cr.get(), kSunR * 2, kSunR * 2, kSunR);
    return img;
}

Image bodyFrame(const char* style, double r) {
    int s = static_cast<int>(std::ceil(r * 2.6));
    Image img(s, s);
    CairoPtr cr = img.context();
    drawBody(cr.get(), s / 2.0, s / 2.0, r, style, M_PI, 9);
    return img;
}

Image moonLine() {
    int s = static_cast<int>(kMoonOrbit * 2 + 8);
    Image img(s, s);
    CairoPtr cr = img.context();
    dashedCircle(cr.get(), s / 2.0, s / 2.0, kMoonOrbit, palette().textSoft.withAlpha(0.7), 2, 5);
    return img;
}

Image hbPop(const PaintContext& ctx) {
    return bubbleImage(ctx.lang, content().str(ctx.lang, stemOf(ctx.key)), Tail::None, 0, 300, ctx.log);
}

void orbitPicture(cairo_t* c, double w, double h, Lang lang, TextLog*) {
    double cx = w * 0.42, cy = h * 0.52, rr = std::min(w, h) * 0.34;
    dashedCircle(c, cx, cy, rr, palette().panelEdge.withAlpha(0.6), 2, 6);
    drawSun(c, cx, cy, rr * 0.32);
    drawBody(c, cx + rr * 0.7, cy - rr * 0.71, rr * 0.12, "earth", M_PI * 1.25, 3);
    // Arrow along the orbit, clockwise as on the page.
    cairo_new_path(c);
    cairo_arc(c, cx, cy, rr, -0.5, 0.4);
    setColor(c, palette().markBg);
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    {
        std::string label = content().str(lang, "VB_2_1", "label");
        Image pill = labelImage(lang, label, nullptr, 22);
        cairo_set_source_surface(c, pill.surface(), w - pill.width() - 14, h - pill.height() - 14);
        cairo_paint(c);
    }
}

void moonPicture(cairo_t* c, double w, double h, Lang lang, TextLog*) {
    double cx = w * 0.5, cy = h * 0.5, rr = std::min(w, h) * 0.32;
    dashedCircle(c, cx, cy, rr, palette().panelEdge.withAlpha(0.6), 2, 6);
    drawBody(c, cx, cy, rr * 0.42, "earth", M_PI, 4);
    drawBody(c, cx + rr, cy, rr * 0.14, "moon", M_PI, 5);
    cairo_new_path(c);
    cairo_arc(c, cx, cy, rr, 0.3, 1.1);
    setColor(c, palette().markBg);
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    std::string label = content().str(lang, "VB_2_2", "label");
    Image pill = labelImage(lang, label, nullptr, 22);
    cairo_set_source_surface(c, pill.surface(), (w - pill.width()) / 2, 14);
    cairo_paint(c);
}

void dayNightPicture(cairo_t* c, double w, double h, Lang, TextLog*) {
    drawSun(c, -w * 0.1, h * 0.5, h * 0.45);
    drawBody(c, w * 0.62, h * 0.5, std::min(w, h) * 0.3, "earth", M_PI, 6, 0.8);
    cairo_new_path(c);
    cairo_arc(c, w * 0.62, h * 0.5, std::min(w, h) * 0.38, M_PI * 1.2, M_PI * 1.8);
    setColor(c, palette().markBg);
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
}
}  // namespace

void registerP2(Registry& r) {
    r.add(kDir + "p2_bg{L}.png", background);
    r.add("p2_sun.png", [](const PaintContext&) { return sunFrame(); });
    r.add("p2_earth.png", [](const PaintContext&) { return bodyFrame("earth", kEarthR); });
    r.add("p2_moon.png", [](const PaintContext&) { return bodyFrame("moon", kMoonR); });
    r.add("p2_moon_line.png", [](const PaintContext&) { return moonLine(); });
    // The names ride on their bodies while the Earth goes round and the Moon round it, so each
    // stands clear of everything that can come near it: the Sun's below the Sun, inside the
    // Earth's orbit; the Earth's below the Earth, beyond the Moon's orbit; the Moon's to its right,
    // far enough that it never reaches the Earth whichever side of it the Moon is on.
    r.add("p2_sun_txt{L}.png", [](const PaintContext& c) {
        return bodyLabel(c, content().str(c.lang, "p2_sun_txt"), LabelSide::Below, kSunR + 6);
    });
    r.add("p2_earth_txt{L}.png", [](const PaintContext& c) {
        return bodyLabel(c, content().str(c.lang, "p2_earth_txt"), LabelSide::Below, kMoonOrbit + kMoonR + 6);
    });
    r.add("p2_moon_txt{L}.png", [](const PaintContext& c) {
        return bodyLabel(c, content().str(c.lang, "p2_moon_txt"), LabelSide::Right,
                         kMoonOrbit + kEarthR * 1.25 + 6);
    });
    r.add("p2_bb{L}.png", [](const PaintContext& c) {
        return bubbleImage(c.lang, content().str(c.lang, "p2_bb"), Tail::Left, 38, 400, c.log);
    });
    for (const char* k : {"HB_2_1a_pop", "HB_2_1b_pop", "HB_2_3_pop"}) r.add(kContent + k + "{L}.png", hbPop);
    const int picH = layout::kVbCaptionedPicH;
    r.add(kContent + "VB_2_1{L}.png",
          [picH](const PaintContext& c) { return panelPicture(c, layout::kVbPicW, picH, orbitPicture); });
    r.add(kContent + "VB_2_2{L}.png",
          [picH](const PaintContext& c) { return panelPicture(c, layout::kVbPicW, picH, moonPicture); });
    r.add(kContent + "VB_2_3.png",
          [picH](const PaintContext& c) { return panelPicture(c, layout::kVbPicW, picH, dayNightPicture); });
    r.add(kContent + "VB_2_1_Popup{L}.png",
          [](const PaintContext& c) { return popupPicture(c, orbitPicture); });
    r.add(kContent + "VB_2_2_Popup{L}.png",
          [](const PaintContext& c) { return popupPicture(c, moonPicture); });
    r.add(kContent + "VB_2_3_Popup{L}.png",
          [](const PaintContext& c) { return popupPicture(c, dayNightPicture); });
}

}  // namespace assets
