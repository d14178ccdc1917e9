// Pages 9 to 16: the eight planets. Each page has a background with its planet where the
// magnifier strips lie, a magnified view, the robot's bubble, a fact card whose word "planet"
// lands on the page's word rectangle, and a second picture on some pages.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kContent = "Images/Scenes/Content/";

struct PlanetPage {
    int page;
    const char* style;
    double radius;                       // on the background, centred in the magnifier's area
    double tail;                         // bubble tail, pixels below the bubble's top
    bool magnifierWords;                 // the magnifier picture has language variants
    std::vector<std::string> factCards;  // picture stems of the fact cards
};

const PlanetPage kPages[] = {
    {9, "mercury", 120, 30, false, {"VB_9"}},    {10, "venus", 150, 14, false, {"VB_10_1"}},
    {11, "earth", 150, 30, false, {"VB_11"}},    {12, "mars", 135, 46, false, {"VB_12"}},
    {13, "jupiter", 175, 38, true, {"VB_13_1"}}, {14, "saturn", 92, 30, false, {"VB_14"}},
    {15, "uranus", 130, 65, false, {"VB_15_2"}}, {16, "neptune", 140, 40, true, {"VB_16_1"}},
};

const double kCentreX = layout::kMagnifierX + layout::kMagnifierW / 2.0;    // 310
const double kCentreY = layout::kMagnifierTop + layout::kMagnifierH / 2.0;  // 268

// A planet whose tilt is the point of its page carries its orbit (the plane it travels in, seen
// edge-on) and its spin axis, so the reader sees how far the axis leans from the orbit.
void orbitAndAxis(cairo_t* c, double x, double y, double r, const std::string& style, bool front) {
    const BodyStyle& s = bodyStyle(style);
    const double a = s.tilt * M_PI / 180, ax = std::sin(a), ay = -std::cos(a);
    if (!front) {
        double dash[2] = {10, 8};
        cairo_set_dash(c, dash, 2, 0);
        cairo_new_path(c);
        cairo_move_to(c, x - r * 2.4, y);
        cairo_line_to(c, x + r * 2.4, y);
        setColor(c, palette().textSoft.withAlpha(0.75));
        cairo_set_line_width(c, std::max(2.0, r * 0.025));
        cairo_stroke(c);
        cairo_set_dash(c, nullptr, 0, 0);
        return;
    }
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    for (double side : {1.0, -1.0}) {
        cairo_new_path(c);
        cairo_move_to(c, x + side * ax * r * 1.02, y + side * ay * r * 1.02);
        cairo_line_to(c, x + side * ax * r * 1.45, y + side * ay * r * 1.45);
        setColor(c, palette().markBg);
        cairo_set_line_width(c, std::max(2.5, r * 0.04));
        cairo_stroke(c);
    }
    fillCircle(c, x + ax * r * 1.45, y + ay * r * 1.45, std::max(3.0, r * 0.05), palette().markBg);
}

void planet(cairo_t* c, double x, double y, double r, const PlanetPage& p) {
    const bool tipped = std::string(p.style) == "uranus";
    if (tipped) orbitAndAxis(c, x, y, r, p.style, false);
    drawBody(c, x, y, r, p.style, M_PI * 0.85, p.page);
    if (tipped) orbitAndAxis(c, x, y, r, p.style, true);
}

Image background(const PaintContext& ctx, const PlanetPage& p) {
    return sceneBackground(ctx, 900 + p.page, "title_" + std::to_string(p.page),
                           [&](cairo_t* c) { planet(c, kCentreX, kCentreY, p.radius, p); });
}

// The magnified view of the same planet: the same drawing, 1.7 times larger, under a lens.
Image magnifier(const PaintContext& ctx, const PlanetPage& p) {
    const int w = layout::kMagnifierW, h = layout::kMagnifierH;
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    roundedRectPath(c, 0, 0, w, h, 30);
    cairo_clip(c);
    nightSky(c, w, h, 950 + p.page, 1.2);
    cairo_save(c);
    cairo_translate(c, w / 2.0, h / 2.0);
    cairo_scale(c, 1.7, 1.7);
    planet(c, 0, 0, p.radius, p);
    cairo_restore(c);
    cairo_pattern_t* lens =
        cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.35, w / 2.0, h / 2.0, w * 0.62);
    cairo_pattern_add_color_stop_rgba(lens, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(lens, 1, 0.6, 0.75, 1, 0.35);
    cairo_rectangle(c, 0, 0, w, h);
    cairo_set_source(c, lens);
    cairo_fill(c);
    cairo_pattern_destroy(lens);
    cairo_reset_clip(c);
    strokeRounded(c, 2, 2, w - 4, h - 4, 28, palette().panelEdge, 4);
    if (p.magnifierWords) {
        std::string key = "p" + std::to_string(p.page) + "_magnifier";
        Image pill = labelImage(ctx.lang, content().str(ctx.lang, key), nullptr, 22);
        double x = (w - pill.width()) / 2.0, y = h - pill.height() - 16;
        img.blit(pill, x, y);
        TextLog local;
        labelImage(ctx.lang, content().str(ctx.lang, key), &local, 22);
        if (ctx.log) ctx.log->append(local, x, y);
    }
    return img;
}

// Fact card: the planet's name, a line holding the marked word "planet" (on its pin in the
// editions that explain it) and a few facts.
Image factCard(const PaintContext& ctx, const PlanetPage& p, const std::string& stem) {
    const int w = layout::kVbPicW, h = layout::kVbPicH;
    return cardPicture(w, h, seedOf(stem), [&](cairo_t* c) {
        // The thumbnail sits in the card's bottom-right corner; ringed planets shrink to keep
        // their rings inside the card.
        const BodyReach reach = bodyReach(p.style);
        const double room = 50, r = std::min(42.0, room / std::max(reach.x, reach.y));
        drawBody(c, w - 8 - room, h - 8 - room, r, p.style, M_PI * 0.85, p.page);
        drawTitle(c, ctx.lang, content().str(ctx.lang, stem, "title"), 16, 12, 30, ctx.log, palette().title);
        TextStyle st{22, false, palette().textOnDark, Align::Left, 1.36};
        std::vector<Pin> pins = pinsFor(stem, ctx.lang, h);
        std::vector<std::string> lines = content().lines(ctx.lang, stem, "lines");
        ColumnFrame frame{16, 62, w - 32.0, double(w), double(h), 0, true};
        drawColumn(c, ctx.lang, lines, st, frame, pins, ctx.log);
    });
}

void venusSurface(cairo_t* c, double w, double h, Lang, TextLog*) {
    verticalGradient(c, 0, 0, w, h, {0.95, 0.8, 0.45, 1}, {0.8, 0.5, 0.25, 1});
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(c);
        cairo_move_to(c, 0, 30 + i * 22);
        cairo_curve_to(c, w / 3, 20 + i * 24, 2 * w / 3, 44 + i * 20, w, 28 + i * 22);
        setColor(c, {1, 0.95, 0.75, 0.35});
        cairo_set_line_width(c, 10);
        cairo_stroke(c);
    }
    cairo_new_path(c);
    cairo_move_to(c, 40, h);
    cairo_line_to(c, w * 0.5, h * 0.45);
    cairo_line_to(c, w - 40, h);
    cairo_close_path(c);
    setColor(c, {0.45, 0.25, 0.15, 1});
    cairo_fill(c);
    glow(c, w * 0.5, h * 0.45, 30, {1, 0.5, 0.2, 0.9});
}

void jupiterMoons(cairo_t* c, double, double h, Lang lang, TextLog* log) {
    drawBody(c, 70, h / 2, 90, "jupiter", M_PI * 0.85, 13);
    const char* keys[] = {"io", "europa", "ganymede", "callisto"};
    const double r[] = {9, 8, 12, 11};
    TextStyle st{20, true, palette().textOnDark, Align::Center, 1.1};
    for (int i = 0; i < 4; ++i) {
        double x = 180 + i * 42, y = h / 2 + (i % 2 ? 40 : -40);
        drawBody(c, x, y, r[i], "moon", M_PI, 40 + i);
        std::string name = content().str(lang, "VB_13_2", keys[i]);
        drawText(c, lang, name, st, x - 60, y + (i % 2 ? 16 : -44), 120, log);
    }
}

// Uranus on its orbit: the orbit seen edge-on, the orbit's upright (dotted) and the spin axis
// leaning 98 degrees from it, nearly lying in the orbit; the faint rings stand round its equator.
void uranusTilt(cairo_t* c, double w, double h, Lang lang, TextLog* log) {
    const double r = std::min(w, h) * 0.2, cx = w / 2, cy = h / 2 + r * 0.35;
    const double a = bodyStyle("uranus").tilt * M_PI / 180;
    orbitAndAxis(c, cx, cy, r, "uranus", false);
    double dots[2] = {3, 6};
    cairo_set_dash(c, dots, 2, 0);
    cairo_new_path(c);
    cairo_move_to(c, cx, cy - r * 1.05);
    cairo_line_to(c, cx, cy - r * 1.75);
    setColor(c, palette().textSoft);
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
    cairo_set_dash(c, nullptr, 0, 0);
    cairo_new_path(c);
    cairo_arc(c, cx, cy, r * 1.3, -M_PI / 2, -M_PI / 2 + a);
    setColor(c, palette().markLine);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    drawBody(c, cx, cy, r, "uranus", M_PI * 0.85, 15);
    orbitAndAxis(c, cx, cy, r, "uranus", true);
    TextStyle st{22, true, palette().title, Align::Center, 1.2};
    drawText(c, lang, content().str(lang, "VB_15_1", "label"), st, 0, 14, w, log);
}

void neptuneTriton(cairo_t* c, double w, double h, Lang, TextLog*) {
    drawBody(c, w * 0.35, h * 0.55, 80, "neptune", M_PI * 0.85, 16);
    dashedCircle(c, w * 0.35, h * 0.55, 125, palette().panelEdge.withAlpha(0.5), 2, 6);
    drawBody(c, w * 0.35 + 110, h * 0.55 - 60, 13, "eris", M_PI, 17);
}
}  // namespace

void registerPlanets(Registry& r) {
    for (const PlanetPage& p : kPages) {
        std::string n = std::to_string(p.page), dir = "Images/Scenes/p" + n + "/";
        r.add(dir + "p" + n + "{L}.png", [p](const PaintContext& c) { return background(c, p); });
        r.add(dir + "p" + n + "_magnifier" + (p.magnifierWords ? "{L}" : "") + ".png",
              [p](const PaintContext& c) { return magnifier(c, p); });
        r.add(dir + "p" + n + "_BB{L}.png", [p, n](const PaintContext& c) {
            return bubbleImage(c.lang, content().str(c.lang, "p" + n + "_BB"), Tail::Left, p.tail, 400,
                               c.log);
        });
        for (const std::string& stem : p.factCards)
            r.add(kContent + stem + "{L}.png",
                  [p, stem](const PaintContext& c) { return factCard(c, p, stem); });
    }
    r.add(kContent + "VB_9_pop{L}.png", [](const PaintContext& c) {
        return bubbleImage(c.lang, content().str(c.lang, "VB_9_pop"), Tail::None, 0, 330, c.log);
    });
    const int w = layout::kVbPicW, h = layout::kVbCaptionedPicH;
    r.add(kContent + "VB_10_2.png",
          [w, h](const PaintContext& c) { return panelPicture(c, w, h, venusSurface); });
    r.add(kContent + "VB_13_2{L}.png",
          [w, h](const PaintContext& c) { return panelPicture(c, w, h, jupiterMoons); });
    r.add(kContent + "VB_15_1{L}.png",
          [w, h](const PaintContext& c) { return panelPicture(c, w, h, uranusTilt); });
    r.add(kContent + "VB_15_1_Popup{L}.png",
          [](const PaintContext& c) { return popupPicture(c, uranusTilt); });
    r.add(kContent + "VB_16_2.png",
          [w, h](const PaintContext& c) { return panelPicture(c, w, h, neptuneTriton); });
}

}  // namespace assets
