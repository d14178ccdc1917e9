// Page 6: tides. The sea around the Earth bulges towards the Moon and away from it; the 30 tide
// pictures show a harbour on the Earth's right-hand side as the Moon goes round.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p6/";
const double kEarthX = 320, kEarthY = 768 - 509, kOrbit = 220, kEarthR = 60;

// Tide index i stands for the Moon directions 3i to 3i + 3 degrees from the harbour's side of
// the Earth (the page plays them back down over the next quarter). The equilibrium tide height
// at angle t from the Moon is proportional to P2(cos t) = (3 cos^2 t - 1) / 2: highest facing
// the Moon (and opposite), lowest at a right angle.
double tideHeight(int index) {
    double t = (index * 3 + 1.5) * M_PI / 180;
    return (3 * std::cos(t) * std::cos(t) - 1) / 2;  // 1 at high tide down to -0.5 at low tide
}

Image tide(int index) {
    const int w = layout::kTideW, h = layout::kTideH;
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    verticalGradient(c, 0, 0, w, h, {0.12, 0.16, 0.42, 1}, {0.35, 0.3, 0.6, 1});
    stars(c, 0, 0, w, 120, 600, 40, 1.5);
    fillCircle(c, 260, 60, 22, {0.95, 0.95, 0.9, 1});
    // Level: 210 px down at mean sea level, 70 px of range between high and low tide.
    double level = 200 - tideHeight(index) * 60;
    // The shore: a beach sloping up to the right, a pier with a tide gauge on the left.
    cairo_new_path(c);
    cairo_move_to(c, 90, h);
    cairo_line_to(c, w, 120);
    cairo_line_to(c, w, h);
    cairo_close_path(c);
    setColor(c, {0.86, 0.76, 0.55, 1});
    cairo_fill(c);
    // Water.
    cairo_new_path(c);
    cairo_move_to(c, 0, level);
    for (int x = 0; x <= w; x += 8) cairo_line_to(c, x, level + 3 * std::sin(x * 0.12));
    cairo_line_to(c, w, h);
    cairo_line_to(c, 0, h);
    cairo_close_path(c);
    cairo_pattern_t* water = cairo_pattern_create_linear(0, level, 0, h);
    cairo_pattern_add_color_stop_rgba(water, 0, 0.25, 0.6, 0.95, 0.92);
    cairo_pattern_add_color_stop_rgba(water, 1, 0.1, 0.3, 0.7, 0.95);
    cairo_set_source(c, water);
    cairo_fill(c);
    cairo_pattern_destroy(water);
    // Tide gauge post with marks every 20 px.
    fillRounded(c, 40, 90, 16, h - 90, 4, {0.55, 0.38, 0.25, 1});
    for (int y = 100; y < h; y += 20) {
        cairo_rectangle(c, 56, y, y % 40 == 0 ? 16 : 10, 3);
        setColor(c, {1, 1, 1, 0.85});
        cairo_fill(c);
    }
    // A small boat floats on the water.
    double bx = 150, by = level + 2;
    cairo_new_path(c);
    cairo_move_to(c, bx - 30, by - 10);
    cairo_line_to(c, bx + 30, by - 10);
    cairo_line_to(c, bx + 20, by + 6);
    cairo_line_to(c, bx - 20, by + 6);
    cairo_close_path(c);
    setColor(c, {1.0, 0.5, 0.45, 1});
    cairo_fill(c);
    cairo_rectangle(c, bx - 2, by - 50, 4, 40);
    setColor(c, {0.9, 0.9, 0.95, 1});
    cairo_fill(c);
    cairo_new_path(c);
    cairo_move_to(c, bx + 2, by - 48);
    cairo_line_to(c, bx + 26, by - 14);
    cairo_line_to(c, bx + 2, by - 14);
    cairo_close_path(c);
    cairo_fill(c);
    return img;
}

Image seaLevel() {
    const int w = 2 * static_cast<int>(kEarthR + 30), h = w;
    Image img(w, h);
    CairoPtr cr = img.context();
    // Two bulges along the x axis: towards the Moon at angle 0 and away from it.
    ellipsePath(cr.get(), w / 2.0, h / 2.0, kEarthR + 24, kEarthR + 4);
    setColor(cr.get(), {0.3, 0.65, 1.0, 0.45});
    cairo_fill_preserve(cr.get());
    setColor(cr.get(), {0.7, 0.9, 1.0, 0.8});
    cairo_set_line_width(cr.get(), 2);
    cairo_stroke(cr.get());
    return img;
}

Image bodyFrame(const char* style, double r) {
    int s = static_cast<int>(2 * r + 8);
    Image img(s, s);
    CairoPtr cr = img.context();
    drawBody(cr.get(), s / 2.0, s / 2.0, r, style, M_PI, 60);
    return img;
}
}  // namespace

void registerP6(Registry& r) {
    r.add(kDir + "p6_bg{L}.png", [](const PaintContext& c) {
        return sceneBackground(c, 606, "title_6", [](cairo_t* cr) {
            dashedCircle(cr, kEarthX, kEarthY, kOrbit, palette().panelEdge.withAlpha(0.45), 2, 8);
        });
    });
    r.add("p6_earth.png", [](const PaintContext&) { return bodyFrame("earth", kEarthR); });
    r.add("p6_moon.png", [](const PaintContext&) { return bodyFrame("moon", 16); });
    r.add("p6_sea_level.png", [](const PaintContext&) { return seaLevel(); });
    for (int i = 0; i < 30; ++i)
        r.add("P06_VB_Images_" + std::to_string(i) + ".png", [i](const PaintContext&) { return tide(i); });
}

}  // namespace assets
