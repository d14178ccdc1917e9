// Page 20: how the Moon was born, in three cards: a collision, a ring of rubble, the new Moon.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p20/";
// Cards stand with their bottom-left corners at x 28, 360 and 692, y 270 (from the bottom).
const int kCardW = 304, kCardH = 400;

void step(cairo_t* c, int n, double w, double h) {
    double cx = w / 2, cy = h * 0.38;
    if (n == 1) {
        drawBody(c, cx - 20, cy + 10, 70, "mars", M_PI * 0.8, 201, 0.4);
        drawBody(c, cx + 75, cy - 55, 30, "rock", M_PI * 0.8, 202);
        glow(c, cx + 42, cy - 28, 40, {1, 0.8, 0.4, 0.9});
    } else if (n == 2) {
        drawBody(c, cx, cy, 60, "mars", M_PI * 0.8, 203, 0.4);
        Random rnd(204);
        for (int i = 0; i < 90; ++i) {
            double a = rnd.uniform(0, 2 * M_PI), d = rnd.uniform(85, 110);
            drawRock(c, cx + d * std::cos(a), cy + d * std::sin(a) * 0.35, rnd.uniform(2, 5), 400 + i,
                     {0.75, 0.7, 0.65, 1});
        }
    } else {
        drawBody(c, cx - 30, cy + 10, 62, "earth", M_PI * 0.8, 205);
        drawBody(c, cx + 85, cy - 60, 20, "moon", M_PI * 0.8, 206);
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
