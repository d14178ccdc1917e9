// The index map: a map of the book's stops wider than the screen, its lights and sub-menus.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Icons.h"
#include "art/Robots.h"
#include "art/Widgets.h"

namespace assets {

namespace {

// Folder prefix put before each key registered below, so it must keep its trailing slash: the file
// name is appended to it directly.
const std::string kDir = "Images/IndexImage/";

// Each stop as the index map places it (centre, y up from the bottom, touch size), and what the
// map draws there. Label keys name the stop's caption in content ("map_stop_<tag>").
struct Stop {
    // Ties the stop to its place in the route order, its caption key and its caption exceptions,
    // so a new tag needs an entry in the order list to be joined by the line.
    int tag;
    double x, y, w, h;
    // The opening bracket is tested as well as the whole word: it makes the caption go by touch
    // height instead of radius. A value without brackets goes to drawBody as the style name.
    const char* body;  // body style, or a picture kind in brackets
    double radius;
};

const Stop kStops[] = {
    {1000, 148, 365, 111, 116, "[earth-moon]", 40},
    {0, 288, 90, 120, 80, "[home]", 0},
    {8, 30, 410, 50, 50, "[sun]", 130},
    {7, 150, 700, 200, 45, "[lineup]", 0},
    {9, 170, 625, 90, 60, "mercury", 22},
    {10, 250, 500, 100, 75, "venus", 30},
    {11, 315, 393, 87, 78, "earth", 32},
    {12, 370, 298, 77, 75, "mars", 26},
    {13, 585, 175, 150, 180, "jupiter", 70},
    {14, 780, 365, 145, 225, "saturn", 44},
    {15, 915, 595, 128, 179, "uranus", 48},
    {16, 1060, 420, 115, 110, "neptune", 46},
    {1001, 1280, 588, 240, 55, "[belt]", 0},
    {22, 1425, 480, 120, 75, "[ship]", 0},
    {1002, 1420, 237, 185, 35, "[signs]", 0},
    {27, 1350, 60, 140, 70, "[end]", 0},
};

// Turns a height measured up from the map's bottom into cairo's y, which grows downwards. Offsets
// added to the result therefore move down the picture.
double down(double y) {
    return layout::kMapH - y;
}

void drawStop(cairo_t* cr, const Stop& s) {
    double cx = s.x, cy = down(s.y);
    std::string kind = s.body;
    if (kind == "[sun]") {
        // With x at 30 the centre falls at -80, off the map, so a radius of 130 leaves a slice 50
        // px wide showing at the left end.
        drawSun(cr, cx - 110, cy, s.radius, 3);
    } else if (kind == "[earth-moon]") {
        dashedCircle(cr, cx, cy, 48, palette().panelEdge.withAlpha(0.5), 1.5, 5);
        drawBody(cr, cx, cy, 30, "earth", M_PI, 4);
        drawBody(cr, cx + 34, cy - 34, 11, "moon", M_PI, 5);
    } else if (kind == "[lineup]") {
        const char* names[] = {"mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune"};
        const double r[] = {6, 8, 8, 7, 15, 13, 10, 10};
        // The radii and the 6 px gaps add up to 196 px, so starting 92 left of centre puts the
        // row's outer edges 98 px either side of cx.
        double x = cx - 92;
        for (int i = 0; i < 8; ++i) {
            drawBody(cr, x, cy, r[i], names[i], M_PI, 10 + i, 0.3);
            // Steps by both neighbours' radii plus the gap: Mercury to Venus is 6 + 8 + 6 = 20.
            // The test on i stops the last turn from reading past the end of r.
            x += r[i] + (i < 7 ? r[i + 1] : 0) + 6;
        }
    } else if (kind == "[belt]") {
        Random rnd(41);
        for (int i = 0; i < 60; ++i)
            drawRock(cr, cx + rnd.uniform(-115, 115), cy + rnd.uniform(-22, 22), rnd.uniform(2, 6), 100 + i,
                     {0.7, 0.62, 0.55, 1});
        // Drawn after the rocks so that none of them covers it.
        drawBody(cr, cx + 60, cy - 4, 10, "pluto", M_PI, 8);
    } else if (kind == "[ship]") {
        glow(cr, cx, cy, 60, palette().nebulaB.withAlpha(0.5));
        drawShip(cr, cx, cy, 66, M_PI / 2.6, true);
    } else if (kind == "[signs]") {
        for (int i = 0; i < 4; ++i) {
            // Four signs 46 px apart, at -69, -23, 23 and 69 from the centre. Each board is
            // painted after its post and hides the post's top 4 px.
            double sx = cx - 69 + i * 46;
            cairo_rectangle(cr, sx - 2, cy - 6, 4, 22);
            setColor(cr, {0.55, 0.38, 0.25, 1});
            cairo_fill(cr);
            fillRounded(cr, sx - 18, cy - 18, 36, 16, 4, palette().markBg);
        }
    } else if (kind == "[home]" || kind == "[end]") {
        // Lit by their own light pictures; the map shows a soft glow beneath.
        glow(cr, cx, cy, 60, palette().nebulaA.withAlpha(0.6));
    } else {
        drawBody(cr, cx, cy, s.radius, kind, M_PI, s.tag * 7 + 1);
    }
}

Image mapBackground(const PaintContext& ctx) {
    Image img(layout::kMapW, layout::kMapH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    nightSky(c, layout::kMapW, layout::kMapH, 77, 1.2);
    // The route the ship follows, through the stops in the book's order.
    const int order[] = {0, 1000, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1001, 22, 1002, 27};
    double dash[2] = {10, 9};
    cairo_set_dash(c, dash, 2, 0);
    cairo_new_path(c);
    bool first = true;
    for (int tag : order)
        for (const Stop& s : kStops)
            if (s.tag == tag) {
                // The Sun's disc ends at x = 50, so the route turns at 60, just outside it; the
                // stop's own x of 30 would lie under the disc.
                double x = (tag == 8) ? 60 : s.x;
                if (first)
                    cairo_move_to(c, x, down(s.y));
                else
                    cairo_line_to(c, x, down(s.y));
                first = false;
            }
    // The whole route is one path stroked once, so the half-transparent line does not darken where
    // it meets itself.
    setColor(c, palette().panelEdge.withAlpha(0.35));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    // The dash pattern stays in the cairo context until cleared; left on, it could break up
    // outlines drawn for the stops.
    cairo_set_dash(c, nullptr, 0, 0);
    // Stops go over the route, and captions wait for a second loop so that no later stop is
    // painted over an earlier caption.
    for (const Stop& s : kStops) drawStop(c, s);
    // Captions under the stops, in the edition's language.
    TextStyle st{20, true, palette().textOnDark, Align::Center, 1.1};
    for (const Stop& s : kStops) {
        std::string key = "map_stop_" + std::to_string(s.tag);
        std::string text = content().str(ctx.lang, key);
        TextBlock b = measureText(ctx.lang, text, st);
        // Distance from the stop's centre to its lower edge: Jupiter uses its radius, 70, while
        // the Earth and Moon picture uses half its touch height, 58. The caption starts 8 px
        // further down.
        double reach = s.radius > 0 && s.body[0] != '[' ? s.radius : s.h / 2;
        double below = down(s.y) + reach + 8;
        // Half the Sun's touch height is only 25, which would put the caption on the disc; 140
        // clears the radius of 130 by 10.
        if (s.tag == 8) below = down(s.y) + 140;
        if (s.tag == 7) below = down(s.y) - s.h / 2 - b.height - 6;
        // Centres the caption on the stop but holds the text 4 px inside the map's ends. A 100 px
        // caption for the Sun would start at -20 and is moved to 4. The text must be at least 8 px
        // narrower than the map, since std::clamp needs its lower bound not to exceed the upper.
        double x = std::clamp(s.x - b.width / 2, 4.0, layout::kMapW - b.width - 4);
        // These two stops stand near the bottom, so their captions go above. Under the last stop,
        // 60 px up, a caption would start only 17 px from the edge.
        if (s.tag == 27 || s.tag == 0) below = down(s.y) - s.h / 2 - b.height - 8;
        fillRounded(c, x - 8, below - 2, b.width + 16, b.height + 4, 10, palette().panel.withAlpha(0.6));
        drawText(c, ctx.lang, text, st, x, below, -1, ctx.log);
    }
    drawTitle(c, ctx.lang, content().str(ctx.lang, "map_title"), 420, 14, 30, ctx.log, palette().title);
    return img;
}

// Paints a light on its own image, to be laid over the map. A kind not named in the branches, such
// as "star", gets a sparkle sized by the shorter side.
Image light(int w, int h, const std::string& kind) {
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    glow(c, w / 2.0, h / 2.0, std::max(w, h) / 2.0, palette().markBg.withAlpha(0.75));
    if (kind == "home") {
        drawBody(c, w / 2.0, h / 2.0 + 4, 24, "earth", M_PI * 0.8, 2);
        drawShip(c, w / 2.0 + 34, h / 2.0 - 10, 30, 0.6, false);
    } else if (kind == "end") {
        drawBot1(c, w / 2.0 - 24, h - 8, 52);
        drawBot2(c, w / 2.0 + 24, h - 8, 52);
    } else if (kind == "ship") {
        sparkle(c, w / 2.0, h / 2.0, h / 2.5, palette().bubble);
    } else {
        sparkle(c, w / 2.0, h / 2.0, std::min(w, h) / 2.3, palette().bubble);
    }
    return img;
}

// Sub-menu of a page group: the box, and page buttons with the page's title. The boxes are
// centred on the map where the index places them; the first stands 110 px from the map's left
// end, so it and its buttons are narrower, to show whole when the map rests there.
const int kButtonH = 34, kBoxPadding = 10;
// At 190 the first group's box is 210 wide and, centred at 110, spans 5 to 215. At 210 it would
// begin at -5, off the map.
int buttonWidth(int group) {
    return group == 1 ? 190 : 210;
}

Image submenuBox(const PaintContext& ctx, int group, int buttons, bool words) {
    // Buttons stand 10 px apart with 20 px shared between top and bottom: five need 170 + 40 + 20
    // = 230, four need 186.
    const int w = buttonWidth(group) + 2 * kBoxPadding, h = buttons * kButtonH + (buttons - 1) * 10 + 20;
    Image img(w, h);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, w, h, 18);
    // The flag only chooses the sparkle's corner: left when false, right when true.
    if (!words) {
        sparkle(cr.get(), 14, 12, 8, palette().title);
        return img;
    }
    (void)ctx;
    sparkle(cr.get(), w - 14, 12, 8, palette().title);
    return img;
}

// Makes both states of a button; its width must come from buttonWidth, as the box's does, to leave
// the padding at each side.
Image pageButton(const PaintContext& ctx, int group, int page, bool on) {
    std::string title = std::to_string(page) + ". " + content().str(ctx.lang, "menu_" + std::to_string(page));
    return buttonImage(ctx.lang, title, buttonWidth(group), kButtonH, on, ctx.log, 20);
}

}  // namespace

void registerIndexMap(Registry& r) {
    r.add(kDir + "map_bg{L}.png", mapBackground);
    r.add(kDir + "map_1Light.png", [](const PaintContext&) { return light(120, 80, "home"); });
    r.add(kDir + "map_17Light.png", [](const PaintContext&) { return light(140, 70, "end"); });
    r.add(kDir + "map_0Light_large.png", [](const PaintContext&) { return light(110, 110, "star"); });
    r.add(kDir + "map_0Light_basics.png", [](const PaintContext&) { return light(64, 64, "star"); });
    r.add(kDir + "map_15Light.png", [](const PaintContext&) { return light(120, 80, "ship"); });
    // Transparent: the stops' touch areas show a rectangle of it.
    r.add(kDir + "blankImg.png", [](const PaintContext&) { return Image(256, 256); });
    // The button counts here and in the two boxes below must agree with the group table further
    // down, or the buttons will not fit their box.
    r.add(kDir + "map_2Btn_0box{L}.png", [](const PaintContext& c) { return submenuBox(c, 1, 5, true); });
    r.add(kDir + "map_14Btn_0box{L}.png", [](const PaintContext& c) { return submenuBox(c, 2, 5, true); });
    r.add(kDir + "map_16Btn_0box.png", [](const PaintContext& c) { return submenuBox(c, 3, 4, false); });
    struct Group {
        int number;
        const char* prefix;
        int firstPage, count;
    };
    for (Group g :
         {Group{1, "map_2Btn_", 2, 5}, Group{2, "map_14Btn_", 17, 5}, Group{3, "map_16Btn_", 23, 4}}) {
        // File names count from 1 within a group while titles carry the book's page: button 3 of
        // the second group is page 17 + 3 - 1 = 19.
        for (int i = 1; i <= g.count; ++i) {
            // Plain copies for the lambdas to capture by value, as they run after this loop's
            // variables are gone.
            int page = g.firstPage + i - 1, group = g.number;
            std::string base = kDir + g.prefix + std::to_string(i);
            r.add(base + "{L}.png",
                  [group, page](const PaintContext& c) { return pageButton(c, group, page, false); });
            r.add(base + "on{L}.png",
                  [group, page](const PaintContext& c) { return pageButton(c, group, page, true); });
        }
    }
}

}  // namespace assets
