// Pages 23 to 26: maps with five sign boards each. A sign's board (the label) stands on the map;
// its light is a glowing ring round the place the sign is about; a dotted path joins the two.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Icons.h"
#include "art/Robots.h"
#include "art/Widgets.h"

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

// What each place looks like on the map, by page and sign; drawn about 120 px across.
void placeDrawing(cairo_t* c, int page, int sign, double x, double y) {
    const Color grey{0.55, 0.56, 0.62, 1}, dark{0.2, 0.2, 0.26, 1}, white{0.96, 0.97, 1, 1};
    auto line = [c](double x0, double y0, double x1, double y1, const Color& col, double w) {
        cairo_new_path(c);
        cairo_move_to(c, x0, y0);
        cairo_line_to(c, x1, y1);
        setColor(c, col);
        cairo_set_line_width(c, w);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(c);
    };
    auto crater = [&](double cx, double cy, double r, const Color& base) {
        fillCircle(c, cx, cy, r, base.darker(0.35));
        fillCircle(c, cx + r * 0.12, cy + r * 0.12, r * 0.82, base.darker(0.15));
        strokeCircle(c, cx, cy, r, base.lighter(0.35), std::max(2.0, r * 0.12));
    };
    switch (page * 10 + sign) {
        case 231:  // the lunar module on the Sea of Tranquillity, and a flag
            ellipsePath(c, x, y + 26, 56, 12);
            setColor(c, {0.35, 0.36, 0.42, 1});
            cairo_fill(c);
            for (int s : {-1, 1}) line(x + s * 14, y + 4, x + s * 32, y + 26, {0.85, 0.75, 0.35, 1}, 4);
            fillRounded(c, x - 22, y - 20, 44, 26, 4, {0.85, 0.72, 0.3, 1});
            fillRounded(c, x - 14, y - 40, 28, 22, 6, {0.85, 0.86, 0.9, 1});
            fillCircle(c, x - 4, y - 30, 4, {0.25, 0.3, 0.5, 1});
            line(x + 40, y + 22, x + 40, y - 20, white, 2.5);
            fillRounded(c, x + 41, y - 20, 22, 14, 2, {0.95, 0.35, 0.35, 1});
            break;
        case 232:  // Tycho: a crater with bright rays
            for (int k = 0; k < 10; ++k) {
                double a = k * M_PI / 5 + 0.2;
                line(x, y, x + 70 * std::cos(a), y + 70 * std::sin(a), {1, 1, 1, 0.35}, 5);
            }
            crater(x, y, 26, grey);
            break;
        case 233: {  // the far side: a half-lit Moon seen from behind, the Earth out of sight
            drawBody(c, x, y, 40, "moon", 0.0, 233, 0.75);
            break;
        }
        case 234:  // crater-rim mountains
            for (int k = -1; k <= 1; ++k) {
                double h = k == 0 ? 64 : 44;
                cairo_new_path(c);
                cairo_move_to(c, x + k * 36 - 34, y + 30);
                cairo_line_to(c, x + k * 36, y + 30 - h);
                cairo_line_to(c, x + k * 36 + 34, y + 30);
                cairo_close_path(c);
                setColor(c, grey.lighter(0.1 * (k + 1)));
                cairo_fill(c);
                cairo_new_path(c);
                cairo_move_to(c, x + k * 36 - 9, y + 30 - h * 0.75);
                cairo_line_to(c, x + k * 36, y + 30 - h);
                cairo_line_to(c, x + k * 36 + 9, y + 30 - h * 0.75);
                cairo_close_path(c);
                setColor(c, white);
                cairo_fill(c);
            }
            break;
        case 235:  // a shadowed polar crater with ice
            crater(x, y, 36, {0.3, 0.3, 0.36, 1});
            for (int k = 0; k < 4; ++k)
                sparkle(c, x - 14 + k * 10, y + 4 - (k % 2) * 8, 7, {0.75, 0.92, 1, 1});
            break;
        case 241: {  // Olympus Mons: a wide shield volcano with its caldera
            cairo_new_path(c);
            cairo_move_to(c, x - 70, y + 28);
            cairo_curve_to(c, x - 40, y - 10, x - 20, y - 26, x, y - 28);
            cairo_curve_to(c, x + 20, y - 26, x + 40, y - 10, x + 70, y + 28);
            cairo_close_path(c);
            setColor(c, {0.72, 0.33, 0.18, 1});
            cairo_fill(c);
            ellipsePath(c, x, y - 26, 14, 4);
            setColor(c, {0.45, 0.18, 0.1, 1});
            cairo_fill(c);
            break;
        }
        case 242:  // Valles Marineris: a long winding canyon
            cairo_new_path(c);
            cairo_move_to(c, x - 70, y - 6);
            cairo_curve_to(c, x - 30, y - 20, x - 10, y + 14, x + 30, y);
            cairo_curve_to(c, x + 50, y - 8, x + 60, y + 4, x + 72, y);
            setColor(c, {0.4, 0.15, 0.08, 1});
            cairo_set_line_width(c, 14);
            cairo_stroke(c);
            break;
        case 243:  // the north polar cap
            ellipsePath(c, x, y, 56, 34);
            setColor(c, white);
            cairo_fill(c);
            ellipsePath(c, x + 8, y + 4, 40, 20);
            setColor(c, {0.85, 0.9, 1, 1});
            cairo_fill(c);
            break;
        case 244: {  // the rover in Jezero crater
            crater(x, y + 10, 50, {0.65, 0.3, 0.18, 1});
            fillRounded(c, x - 24, y - 12, 48, 16, 4, white);
            for (int k = -1; k <= 1; ++k) fillCircle(c, x + k * 18, y + 8, 6, dark);
            line(x + 14, y - 12, x + 14, y - 30, white, 3);
            fillRounded(c, x + 8, y - 36, 14, 8, 2, white);
            break;
        }
        case 245:  // a dust storm swirl
            for (int k = 0; k < 4; ++k) {
                cairo_new_path(c);
                cairo_arc(c, x, y, 18 + k * 12, k * 0.7, k * 0.7 + 4.2);
                setColor(c, {0.95, 0.72, 0.5, 0.75 - k * 0.12});
                cairo_set_line_width(c, 7);
                cairo_stroke(c);
            }
            break;
        case 251: {  // Pluto with its heart
            drawBody(c, x, y, 42, "pluto", M_PI, 251);
            cairo_new_path(c);
            double cx = x + 6, cy = y + 8, sz = 34;
            cairo_move_to(c, cx, cy + sz * 0.32);
            cairo_curve_to(c, cx - sz * 0.5, cy, cx - sz * 0.3, cy - sz * 0.4, cx, cy - sz * 0.14);
            cairo_curve_to(c, cx + sz * 0.3, cy - sz * 0.4, cx + sz * 0.5, cy, cx, cy + sz * 0.32);
            setColor(c, {1, 0.96, 0.92, 0.8});
            cairo_fill(c);
            break;
        }
        case 252:
            drawComet(c, x + 26, y - 10, 8, M_PI * 0.82, 80);
            break;
        case 253:  // Ceres with its bright salt spots
            drawBody(c, x, y, 38, "ceres", M_PI, 253);
            fillCircle(c, x + 6, y - 4, 4, white);
            fillCircle(c, x + 14, y - 2, 2.5, white);
            break;
        case 254: {
            Random rnd(254);
            for (int k = 0; k < 14; ++k)
                drawRock(c, x + rnd.uniform(-55, 55), y + rnd.uniform(-30, 30), rnd.uniform(3, 8), 2540 + k,
                         {0.8, 0.85, 0.95, 1});
            break;
        }
        case 255:  // Voyager: dish, body and boom
            line(x - 40, y + 10, x + 50, y - 14, {0.8, 0.8, 0.85, 1}, 3);
            fillRounded(c, x - 10, y - 6, 20, 18, 3, {0.85, 0.75, 0.4, 1});
            ellipsePath(c, x, y - 22, 30, 10);
            setColor(c, white);
            cairo_fill(c);
            break;
        case 261:
            drawShip(c, x, y, 90, 0, true);
            break;
        case 262:  // the space station: a truss with solar wings
            line(x - 60, y, x + 60, y, {0.85, 0.85, 0.9, 1}, 5);
            for (int s : {-1, 1})
                for (int k = 0; k < 2; ++k) {
                    fillRounded(c, x + s * (28 + k * 22) - 9, y - 34, 18, 28, 2, {0.25, 0.35, 0.75, 1});
                    fillRounded(c, x + s * (28 + k * 22) - 9, y + 6, 18, 28, 2, {0.25, 0.35, 0.75, 1});
                }
            fillRounded(c, x - 14, y - 8, 28, 16, 6, white);
            break;
        case 263:  // the telescope's golden mirror
            for (int k = 0; k < 6; ++k)
                fillCircle(c, x + 22 * std::cos(k * M_PI / 3), y + 22 * std::sin(k * M_PI / 3), 12,
                           {1, 0.82, 0.3, 1});
            fillCircle(c, x, y, 12, {1, 0.82, 0.3, 1});
            break;
        case 264:  // an astronaut
            fillCircle(c, x, y - 26, 18, white);
            fillRounded(c, x - 10, y - 34, 20, 12, 5, {0.95, 0.75, 0.35, 1});
            fillRounded(c, x - 22, y - 8, 44, 46, 14, white);
            fillRounded(c, x - 10, y + 2, 20, 12, 3, {0.55, 0.6, 0.75, 1});
            break;
        default:  // the Moon base: domes near the south pole
            ellipsePath(c, x, y + 24, 60, 10);
            setColor(c, {0.45, 0.46, 0.52, 1});
            cairo_fill(c);
            for (int k = -1; k <= 1; ++k) {
                cairo_new_path(c);
                cairo_arc(c, x + k * 34, y + 22, k == 0 ? 24 : 16, M_PI, 2 * M_PI);
                setColor(c, white);
                cairo_fill(c);
            }
            fillCircle(c, x, y + 10, 4, {0.55, 0.85, 1, 1});
            break;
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
        placeDrawing(c, p.page, i + 1, pl.x, down(pl.y));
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
        placeDrawing(c, p.page, n, 0, 0);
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
