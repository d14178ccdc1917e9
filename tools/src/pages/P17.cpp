// Page 17: small bodies of the solar system on one picture: a comet, an asteroid, a meteor, the
// dwarf planet Pluto and the icy Kuiper belt, each in its touch area, with names and bubbles.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p17/";
// Touch rectangles as the page gives them (x, y up from the bottom, w, h).
struct Area {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return 768 - (y + h / 2); }  // centre, y down
};
const Area kAreas[] = {{0, 380, 480, 387},
                       {235, 274, 155, 115},
                       {483, 295, 157, 108},
                       {739, 332, 208, 134},
                       {667, 72, 287, 220}};

Image background(const PaintContext& ctx) {
    return sceneBackground(ctx, 1717, "title_17", [](cairo_t* c) {
        // Lit from the upper left like every body here, so its tail streams away to the lower
        // right, ending short of where the page puts its name (343, 233 from the top).
        const Area& comet = kAreas[0];
        drawComet(c, comet.cx() - 130, comet.cy() - 74, 16, 0.5, 170);
        drawRock(c, kAreas[1].cx(), kAreas[1].cy(), 34, 171, {0.62, 0.55, 0.48, 1});
        // A meteor: a streak burning in the air.
        const Area& m = kAreas[2];
        cairo_pattern_t* g = cairo_pattern_create_linear(m.cx() - 60, m.cy() - 40, m.cx() + 40, m.cy() + 26);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.6, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 1);
        cairo_new_path(c);
        cairo_move_to(c, m.cx() - 60, m.cy() - 40);
        cairo_line_to(c, m.cx() + 40, m.cy() + 26);
        cairo_set_source(c, g);
        cairo_set_line_width(c, 6);
        cairo_stroke(c);
        cairo_pattern_destroy(g);
        glow(c, m.cx() + 40, m.cy() + 26, 16, {1, 0.95, 0.8, 1});
        drawBody(c, kAreas[3].cx(), kAreas[3].cy(), 44, "pluto", M_PI * 0.85, 172);
        Random rnd(173);
        const Area& k = kAreas[4];
        for (int i = 0; i < 26; ++i)
            drawRock(c, k.cx() + rnd.uniform(-120, 120), k.cy() + rnd.uniform(-80, 80), rnd.uniform(4, 11),
                     300 + i, {0.75, 0.8, 0.95, 1});
    });
}
}  // namespace

void registerP17(Registry& r) {
    r.add(kDir + "17p_bg{L}.png", background);
    for (int n = 1; n <= 5; ++n) {
        std::string k = "17p_" + std::to_string(n);
        r.add(kDir + k + "_txt{L}.png", [k](const PaintContext& c) {
            return labelImage(c.lang, content().str(c.lang, k + "_txt"), c.log, 24);
        });
        r.add(kDir + k + "_BB{L}.png", [k](const PaintContext& c) {
            return bubbleImage(c.lang, content().str(c.lang, k + "_BB"), Tail::Left, 47, 440, c.log);
        });
    }
}

}  // namespace assets
