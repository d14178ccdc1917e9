// Page 22: the flight home. Planets grow at the centre and fly past the ship seen from behind;
// the last one, the Moon, is where the ship lands.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Robots.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p22/";
// Planet n appears in the order 5, 4, 3, 2, 1, then 0 grows at the centre for the landing.
const char* kPlanets[] = {"moon", "mars", "jupiter", "saturn", "uranus", "neptune"};

Image tunnel() {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    nightSky(c, layout::kScreenW, layout::kScreenH, 2222, 0.6);
    Random rnd(2223);
    for (int i = 0; i < 160; ++i) {
        double a = rnd.uniform(0, 2 * M_PI), d0 = rnd.uniform(60, 300), len = rnd.uniform(20, 90);
        double x0 = 512 + d0 * std::cos(a), y0 = 384 + d0 * std::sin(a);
        double x1 = 512 + (d0 + len) * std::cos(a), y1 = 384 + (d0 + len) * std::sin(a);
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.9, 1, 0.8);
        cairo_new_path(c);
        cairo_move_to(c, x0, y0);
        cairo_line_to(c, x1, y1);
        cairo_set_source(c, g);
        cairo_set_line_width(c, rnd.uniform(1, 2.5));
        cairo_stroke(c);
        cairo_pattern_destroy(g);
    }
    // The ship rides the lower half of an ellipse of 420 x 220 around the centre.
    cairo_save(c);
    double dash[2] = {8, 10};
    cairo_set_dash(c, dash, 2, 0);
    cairo_new_path(c);
    cairo_save(c);
    cairo_translate(c, 512, 384);
    cairo_scale(c, 420, 220);
    cairo_arc(c, 0, 0, 1, 0, M_PI);
    cairo_restore(c);
    setColor(c, palette().panelEdge.withAlpha(0.3));
    cairo_set_line_width(c, 2);
    cairo_stroke(c);
    cairo_restore(c);
    return img;
}

Image planet(int n) {
    const std::string style = kPlanets[n];
    const BodyStyle& b = bodyStyle(style);
    int s = b.ring.a > 0 ? static_cast<int>(2 * 130 * b.ringScale + 20) : 300;
    Image img(s, s);
    CairoPtr cr = img.context();
    drawBody(cr.get(), s / 2.0, s / 2.0, 130, style, M_PI * 0.8, 2200 + n);
    return img;
}

Image shipBack() {
    Image img(200, 170);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    // Seen from behind: round hull, two fins, a glowing engine.
    for (int s : {-1, 1}) {
        cairo_new_path(c);
        cairo_move_to(c, 100 + s * 40, 90);
        cairo_line_to(c, 100 + s * 96, 130);
        cairo_line_to(c, 100 + s * 44, 120);
        cairo_close_path(c);
        setColor(c, {1.0, 0.45, 0.42, 1});
        cairo_fill(c);
    }
    fillCircle(c, 100, 90, 52, {0.88, 0.9, 0.98, 1});
    strokeCircle(c, 100, 90, 52, {0.6, 0.64, 0.8, 1}, 4);
    glow(c, 100, 96, 40, {1, 0.7, 0.3, 0.9});
    fillCircle(c, 100, 96, 20, {1, 0.95, 0.7, 1});
    cairo_new_path(c);
    cairo_move_to(c, 100, 20);
    cairo_line_to(c, 100, 38);
    setColor(c, {1, 0.45, 0.42, 1});
    cairo_set_line_width(c, 10);
    cairo_stroke(c);
    return img;
}
}  // namespace

void registerP22(Registry& r) {
    r.add(kDir + "p_BG.png", [](const PaintContext&) { return tunnel(); });
    for (int n = 0; n <= 5; ++n)
        r.add(kDir + "p22_planet" + std::to_string(n) + ".png",
              [n](const PaintContext&) { return planet(n); });
    r.add(kDir + "ship_back.png", [](const PaintContext&) { return shipBack(); });
}

}  // namespace assets
