// Pages 23 to 26: maps with five sign boards each. A sign's board (the label) stands on the map;
// its light is a glowing ring round the place the sign is about; a dotted path joins the two.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Icons.h"
#include "art/Robots.h"
#include "art/Widgets.h"
#include "pages/SignPlaces.h"

namespace assets {

namespace {
struct Point {
    double x, y;  // map coordinates, y up from the map's bottom
};
struct SignPage {
    int page;
    std::string dir, prefix, upper;  // folder, "p23", "P23"
    const char* terrain;             // body style of the ground colours
    Point lights[5];
    Point labels[5];
};

// Positions as the pages give them; page 25 and 26 use their first set for the map drawing.
const SignPage kPages[] = {
    {23,
     "Images/Scenes/p23/",
     "p23",
     "P23",
     "moon",
     {{65, 246}, {110, 515}, {342, 628}, {486, 436}, {167, 32}},
     {{252, 335}, {165, 818}, {431, 760}, {600, 433}, {737, 173}}},
    {24,
     "Images/Scenes/p24/",
     "p24",
     "P24",
     "mars",
     {{136, 661}, {473, 540}, {364, 282}, {245, 32}, {786, 204}},
     {{162, 825}, {587, 649}, {424, 368}, {264, 135}, {827, 304}}},
    {25,
     "Images/Scenes/p25/",
     "p25",
     "P25",
     "eris",
     {{441, 391}, {282, 569}, {77, 164}, {546, 155}, {209, 338}},
     {{588, 497}, {386, 722}, {214, 290}, {716, 293}, {328, 425}}},
    {26,
     "Images/Scenes/p26/",
     "p26",
     "P26",
     "earth",
     {{381, 290}, {136, 556}, {408, 141}, {34, 301}, {477, 528}},
     {{436, 439}, {231, 733}, {476, 119}, {244, 404}, {552, 646}}},
};

const int kLightSize = 130;                    // light picture: a ring round the place
const int kBoardW = 176, kBoardH = 58;         // sign board (label) size
const int kCardPicW = 600, kCardPicH = 440;    // card picture, shown at scale 0.54
const int kCardTextW = 350, kCardTextH = 300;  // card text under it

double down(double y) {
    return layout::kSignMapH - y;
}

Point place(const Point& light) {
    return {light.x + kLightSize / 2.0, light.y + kLightSize / 2.0};
}

void ground(cairo_t* c, const SignPage& p) {
    const BodyStyle& s = bodyStyle(p.terrain);
    verticalGradient(c, 0, 0, layout::kSignMapW, layout::kSignMapH, s.light.mix(s.dark, 0.25), s.dark);
    Random rnd(seedOf(p.prefix));
    for (int i = 0; i < 60; ++i) {
        double x = rnd.uniform(0, layout::kSignMapW), y = rnd.uniform(0, layout::kSignMapH),
               r = rnd.uniform(10, 60);
        fillCircle(c, x, y, r, s.dark.withAlpha(0.35));
        strokeCircle(c, x + r * 0.1, y + r * 0.1, r, s.light.withAlpha(0.3), 3);
    }
}

Image map(const PaintContext& ctx, const SignPage& p) {
    Image img(layout::kSignMapW, layout::kSignMapH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    ground(c, p);
    for (int i = 0; i < 5; ++i) {
        Point pl = place(p.lights[i]);
        const Point& lb = p.labels[i];
        double bx = lb.x + kBoardW / 2.0, by = down(lb.y);
        // Dotted path from the board's foot to its place, and the signpost.
        double dash[2] = {6, 8};
        cairo_set_dash(c, dash, 2, 0);
        cairo_new_path(c);
        cairo_move_to(c, bx, by);
        cairo_line_to(c, pl.x, down(pl.y));
        setColor(c, {1, 1, 1, 0.55});
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
        cairo_set_dash(c, nullptr, 0, 0);
        fillRounded(c, bx - 4, by - 4, 8, 30, 3, {0.5, 0.34, 0.22, 1});
        placePainter(p.page, i + 1)(c, pl.x, down(pl.y));
    }
    (void)ctx;
    return img;
}

Image light() {
    Image img(kLightSize, kLightSize);
    CairoPtr cr = img.context();
    glow(cr.get(), kLightSize / 2.0, kLightSize / 2.0, kLightSize / 2.0, palette().markBg.withAlpha(0.65));
    dashedCircle(cr.get(), kLightSize / 2.0, kLightSize / 2.0, kLightSize / 2.0 - 8, palette().markBg, 4, 9);
    return img;
}

Image board(const PaintContext& ctx, const std::string& key) {
    Image img(kBoardW, kBoardH);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 0, 4, kBoardW, kBoardH - 4, 12, palette().panelShade);
    fillRoundedGradient(cr.get(), 0, 0, kBoardW, kBoardH - 4, 12, {0.86, 0.66, 0.42, 1},
                        {0.66, 0.46, 0.28, 1});
    strokeRounded(cr.get(), 2, 2, kBoardW - 4, kBoardH - 8, 10, {0.45, 0.3, 0.18, 1}, 3);
    TextStyle st{22, true, {0.2, 0.12, 0.05, 1}, Align::Center, 1.1};
    drawTextInBox(cr.get(), ctx.lang, content().str(ctx.lang, key), st, 8, 0, kBoardW - 16, kBoardH - 4, 20,
                  ctx.log);
    return img;
}

Image title(const PaintContext& ctx, const std::string& key) {
    Image img(620, 84);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, 620, 84, 24);
    TextStyle st{32, true, palette().title, Align::Left, 1.1};
    drawTextInBox(cr.get(), ctx.lang, content().str(ctx.lang, key), st, 26, 0, 568, 80, 22, ctx.log);
    return img;
}

Image cardPictureOf(const SignPage& p, int n) {
    return cardPicture(kCardPicW, kCardPicH, seedOf(p.prefix) + n, [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, kCardPicW / 2.0, kCardPicH / 2.0 + 20);
        cairo_scale(c, 2.6, 2.6);
        glow(c, 0, 0, 70, palette().nebulaB.withAlpha(0.5));
        placePainter(p.page, n)(c, 0, 0);
        cairo_restore(c);
    });
}

Image cardText(const PaintContext& ctx, const std::string& key) {
    Image img(kCardTextW, kCardTextH);
    CairoPtr cr = img.context();
    TextStyle title{26, true, palette().title, Align::Left, 1.2};
    TextBlock t =
        drawText(cr.get(), ctx.lang, content().str(ctx.lang, key, "title"), title, 0, 0, kCardTextW, ctx.log);
    TextStyle body{22, false, palette().textOnDark, Align::Left, 1.38};
    std::string text = content().str(ctx.lang, key, "text");
    TextStyle fitted = fitText(ctx.lang, text, body, kCardTextW, kCardTextH - t.height - 10, 20);
    drawText(cr.get(), ctx.lang, text, fitted, 0, t.height + 10, kCardTextW, ctx.log);
    return img;
}
}  // namespace

void registerSignBoards(Registry& r) {
    for (const SignPage& p : kPages) {
        // Page 26 keeps its small pictures in two sheets, so they go by frame name.
        bool sheet = p.page == 26;
        std::string dir = sheet ? "" : p.dir;
        std::string bg = (p.page == 26 ? p.dir + p.upper : p.dir + p.prefix) + "_0.png";
        r.add(bg, [](const PaintContext&) {
            Image img(layout::kScreenW, layout::kScreenH);
            CairoPtr cr = img.context();
            nightSky(cr.get(), layout::kScreenW, layout::kScreenH, 2300);
            return img;
        });
        r.add(p.dir + p.upper + "_Bg{L}.png", [p](const PaintContext& c) { return map(c, p); });
        r.add(dir + p.upper + "_title{L}.png",
              [p](const PaintContext& c) { return title(c, p.upper + "_title"); });
        for (int n = 1; n <= 5; ++n) {
            std::string base = dir + p.prefix + "_";
            std::string k = p.prefix + "_BG_T_" + std::to_string(n);
            r.add(base + "BG_T_" + std::to_string(n) + "txt{L}.png",
                  [k](const PaintContext& c) { return board(c, k + "txt"); });
            r.add(base + "BG_T_" + std::to_string(n) + ".png", [](const PaintContext&) { return light(); });
            r.add(base + "VBI_" + std::to_string(n) + ".png",
                  [p, n](const PaintContext&) { return cardPictureOf(p, n); });
            std::string t = p.prefix + "_VBT_" + std::to_string(n);
            r.add(base + "VBT_" + std::to_string(n) + "{L}.png",
                  [t](const PaintContext& c) { return cardText(c, t); });
        }
    }
}

}  // namespace assets
