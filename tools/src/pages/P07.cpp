// Page 7: the eight planets in order from the Sun along a rising line, their names, and two
// question cards that make the robot answer in a bubble.
#include <algorithm>
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p7/";
struct Planet {
    const char* style;
    double radius;
    double x, y;  // where the page puts it, y up
};
const Planet kPlanets[] = {{"mercury", 12, 120, 410}, {"venus", 18, 195, 438},   {"earth", 19, 270, 465},
                           {"mars", 15, 355, 480},    {"jupiter", 46, 475, 515}, {"saturn", 36, 650, 570},
                           {"uranus", 27, 780, 610},  {"neptune", 26, 893, 640}};

Image planet(int n) {
    const Planet& p = kPlanets[n - 1];
    const BodyStyle& style = bodyStyle(p.style);
    bool ringed = style.ring.a > 0;
    // A ring reaches ringScale radii out; the picture must hold all of it.
    int w = static_cast<int>(p.radius * (ringed ? 2 * style.ringScale + 0.4 : 2.4));
    int h = static_cast<int>(p.radius *
                             (ringed ? std::max(2.6, 2 * style.ringScale * style.ringTilt + 0.6) : 2.6));
    Image img(w, h);
    CairoPtr cr = img.context();
    drawBody(cr.get(), w / 2.0, h / 2.0, p.radius, p.style, M_PI, 70 + n);
    return img;
}

Image background(const PaintContext& ctx) {
    return sceneBackground(ctx, 707, "title_7", [](cairo_t* c) {
        drawSun(c, -60, 768 - 380, 110);
        double dash[2] = {6, 8};
        cairo_set_dash(c, dash, 2, 0);
        cairo_new_path(c);
        cairo_move_to(c, 40, 768 - 390);
        for (const Planet& p : kPlanets) cairo_line_to(c, p.x, 768 - p.y);
        setColor(c, palette().panelEdge.withAlpha(0.5));
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
        cairo_set_dash(c, nullptr, 0, 0);
    });
}

// Question cards: a card with a question mark and the question the robot answers.
Image questionCard(const PaintContext& ctx, int n) {
    const int w = 250, h = 120;
    Image img(w, h);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 0, 4, w, h - 4, 20, palette().panelShade);
    fillRoundedGradient(cr.get(), 0, 0, w, h - 4, 20, palette().markBg, palette().markLine);
    strokeRounded(cr.get(), 1.5, 1.5, w - 3, h - 7, 19, palette().bubble, 3);
    fillCircle(cr.get(), 32, 36, 20, palette().bubble);
    TextStyle q{30, true, palette().markLine, Align::Center, 1};
    drawText(cr.get(), Lang::English, "?", q, 12, 16, 40);
    TextStyle st{22, true, palette().text, Align::Left, 1.2};
    drawTextInBox(cr.get(), ctx.lang, content().str(ctx.lang, "p7_" + std::to_string(n)), st, 60, 8, w - 70,
                  h - 20, 20, ctx.log);
    return img;
}
}  // namespace

void registerP7(Registry& r) {
    r.add(kDir + "p7_0_bg{L}.png", background);
    for (int n = 1; n <= 8; ++n) {
        r.add("p7_" + std::to_string(n) + ".png", [n](const PaintContext&) { return planet(n); });
        r.add("p7_" + std::to_string(n) + "_txt{L}.png", [n](const PaintContext& c) {
            return labelImage(c.lang, content().str(c.lang, "p7_" + std::to_string(n) + "_txt"), c.log, 22);
        });
    }
    for (int n = 9; n <= 10; ++n) {
        r.add("p7_" + std::to_string(n) + "{L}.png",
              [n](const PaintContext& c) { return questionCard(c, n); });
        // The answers: bubbles whose tail points right, 72 px below their top, at the robot.
        r.add("p7_" + std::to_string(n) + "_txt{L}.png", [n](const PaintContext& c) {
            return bubbleImage(c.lang, content().str(c.lang, "p7_" + std::to_string(n) + "_txt"), Tail::Right,
                               72, 420, c.log);
        });
    }
}

}  // namespace assets
