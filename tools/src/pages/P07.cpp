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
    double x, y;    // where the page puts it, y up
    double lx, ly;  // where the page puts its name
};
const Planet kPlanets[] = {{"mercury", 12, 120, 410, 120, 390}, {"venus", 18, 195, 438, 192, 468},
                           {"earth", 19, 270, 465, 280, 430},   {"mars", 15, 355, 480, 357, 512},
                           {"jupiter", 46, 475, 515, 480, 440}, {"saturn", 36, 650, 570, 650, 633},
                           {"uranus", 27, 780, 610, 810, 565},  {"neptune", 26, 893, 640, 893, 685}};
const double kNameGap = 4;       // between a name and its planet (rings included)
const int kCardH = 100;          // question cards 9 and 10
const double kAnswerMinH = 100;  // the answers' bubbles are at least this tall

Image planet(int n) {
    const Planet& p = kPlanets[n - 1];
    // The picture holds the whole planet, rings included.
    const BodyReach reach = bodyReach(p.style);
    int w = static_cast<int>(std::ceil(p.radius * (2 * reach.x + 0.4)));
    int h = static_cast<int>(std::ceil(p.radius * (2 * reach.y + 0.6)));
    Image img(w, h);
    CairoPtr cr = img.context();
    drawBody(cr.get(), w / 2.0, h / 2.0, p.radius, p.style, M_PI, 70 + n);
    return img;
}

// A planet's name, on the side of the planet where the page puts it, moved just far enough up or
// down within its picture to stand clear of the planet and its rings.
Image planetName(const PaintContext& ctx, int n) {
    const Planet& p = kPlanets[n - 1];
    const std::string text = content().str(ctx.lang, "p7_" + std::to_string(n) + "_txt");
    const double half = labelImage(ctx.lang, text, nullptr, 22).height() / 2.0;
    const double reach = bodyReach(p.style).y * p.radius;
    double dy = 0;  // y down, from the page's point to the pill's centre
    if (p.ly >= p.y)
        dy = -std::max(0.0, p.y + reach + kNameGap + half - p.ly);
    else
        dy = std::max(0.0, p.ly - (p.y - reach - kNameGap - half));
    return shiftedLabel(ctx, text, 0, dy);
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
    const int w = 250, h = kCardH;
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
// The answers: bubbles whose tail points right, at the robot, from the point 72 px below the
// picture's top that the page puts 72 px below (869, 423). The bubble itself starts lower, below
// question card 10 (centred at (745, 425), so its bottom edge is at 425 - kCardH / 2), so that it
// covers neither card.
Image answer(const PaintContext& ctx, int n) {
    const double kTailDown = 72, kCornerY = 423, kCardBottom = 425 - kCardH / 2.0;
    const double band = kCornerY - kCardBottom + 8;
    TextLog local;
    Image bubble = bubbleImage(ctx.lang, content().str(ctx.lang, "p7_" + std::to_string(n) + "_txt"),
                               Tail::Right, kTailDown - band, 420, &local, kAnswerMinH);
    Image img(bubble.width(), static_cast<int>(std::ceil(band + bubble.height())));
    img.blit(bubble, 0, band);
    if (ctx.log) ctx.log->append(local, 0, band);
    return img;
}
}  // namespace

void registerP7(Registry& r) {
    r.add(kDir + "p7_0_bg{L}.png", background);
    for (int n = 1; n <= 8; ++n) {
        r.add("p7_" + std::to_string(n) + ".png", [n](const PaintContext&) { return planet(n); });
        r.add("p7_" + std::to_string(n) + "_txt{L}.png",
              [n](const PaintContext& c) { return planetName(c, n); });
    }
    for (int n = 9; n <= 10; ++n) {
        r.add("p7_" + std::to_string(n) + "{L}.png",
              [n](const PaintContext& c) { return questionCard(c, n); });
        r.add("p7_" + std::to_string(n) + "_txt{L}.png", [n](const PaintContext& c) { return answer(c, n); });
    }
}

}  // namespace assets
