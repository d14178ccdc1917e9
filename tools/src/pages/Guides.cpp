// Tutorial pictures: a dimmed screen, the page's instructions and a hand at the thing to touch; and
// the arrow keys that steer the flight on a computer.
#include <cmath>

#include "art/Common.h"
#include "art/Icons.h"
#include "art/Widgets.h"

namespace assets {

namespace {

enum class Gesture { Tap, Orbit, UpDown, Sideways, Tilt };

struct GuideSpot {
    int page;
    double handX, handY;  // fingertip, screen pixels from the top-left
    double boxY;          // top of the instruction panel
    Gesture gesture;
    double cx = 0, cy = 0, r = 0;  // the orbit a drag follows
};

// Fingertips over the thing each page lets the reader touch or drag.
const GuideSpot kSpots[] = {
    {2, 503, 280, 470, Gesture::Orbit, 313.5, 280, 190},  // the Earth on its orbit round the Sun
    {4, 50, 488, 60, Gesture::Tap},                       // the Sun button
    {5, 285, 173, 470, Gesture::UpDown},                  // Moon A
    {7, 270, 303, 470, Gesture::Tap},                     // an object on the line
    {20, 178, 330, 560, Gesture::Tap},                    // the first card
    {21, 321, 300, 560, Gesture::Sideways},               // the picture strip
    {22, 512, 560, 80, Gesture::Tilt},                    // tilting the device
    {23, 332, 405, 560, Gesture::Tap},                    // a sign board
};

void arrowHead(cairo_t* c, double x, double y, double angle, const Color& col) {
    cairo_new_path(c);
    cairo_move_to(c, x + 18 * std::cos(angle), y + 18 * std::sin(angle));
    cairo_line_to(c, x + 14 * std::cos(angle + 2.4), y + 14 * std::sin(angle + 2.4));
    cairo_line_to(c, x + 14 * std::cos(angle - 2.4), y + 14 * std::sin(angle - 2.4));
    cairo_close_path(c);
    setColor(c, col);
    cairo_fill(c);
}

void gestureHint(cairo_t* c, const GuideSpot& s) {
    const Color col = palette().markBg;
    cairo_set_line_width(c, 6);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    switch (s.gesture) {
        case Gesture::Orbit: {
            // Clockwise on screen, the way the Earth goes.
            double a0 = std::atan2(s.handY - s.cy, s.handX - s.cx) + 0.25, a1 = a0 + 1.1;
            cairo_new_path(c);
            cairo_arc(c, s.cx, s.cy, s.r, a0, a1);
            setColor(c, col);
            cairo_stroke(c);
            arrowHead(c, s.cx + s.r * std::cos(a1), s.cy + s.r * std::sin(a1), a1 + M_PI / 2, col);
            break;
        }
        case Gesture::UpDown:
        case Gesture::Sideways: {
            bool up = s.gesture == Gesture::UpDown;
            double dx = up ? 0 : 90, dy = up ? 70 : 0;
            cairo_new_path(c);
            cairo_move_to(c, s.handX - dx + (up ? 60 : 0), s.handY - dy);
            cairo_line_to(c, s.handX + dx + (up ? 60 : 0), s.handY + dy);
            setColor(c, col);
            cairo_stroke(c);
            double a = std::atan2(dy, dx);
            arrowHead(c, s.handX + dx + (up ? 60 : 0), s.handY + dy, a, col);
            arrowHead(c, s.handX - dx + (up ? 60 : 0), s.handY - dy, a + M_PI, col);
            break;
        }
        default:
            break;
    }
}

Image guide(const PaintContext& ctx, const GuideSpot& spot) {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    cairo_rectangle(c, 0, 0, layout::kScreenW, layout::kScreenH);
    setColor(c, {0.02, 0.03, 0.12, 0.74});
    cairo_fill(c);
    const std::string key = "guideImage_" + std::to_string(spot.page);
    // A bright ring where the finger goes.
    glow(c, spot.handX, spot.handY, 70, palette().markBg.withAlpha(0.45));
    dashedCircle(c, spot.handX, spot.handY, 46, palette().markBg, 4, 10);
    gestureHint(c, spot);
    if (spot.gesture == Gesture::Tilt) {
        // A tablet tilting left and right.
        for (int s : {-1, 1}) {
            cairo_save(c);
            cairo_translate(c, spot.handX + s * 150, spot.handY);
            cairo_rotate(c, s * 0.35);
            fillRounded(c, -80, -52, 160, 104, 14, palette().bubble.withAlpha(0.85));
            fillRounded(c, -68, -42, 136, 84, 8, palette().panelInner);
            cairo_restore(c);
        }
        iconArrow(c, spot.handX - 40, spot.handY, 60, false, palette().markBg);
        iconArrow(c, spot.handX + 40, spot.handY, 60, true, palette().markBg);
    } else {
        iconHand(c, spot.handX, spot.handY, 120, palette().bubble);
    }
    // Instruction panel, away from the check button in the lower right.
    std::string title = content().str(ctx.lang, key, "title");
    std::string text = content().str(ctx.lang, key, "text");
    double boxX = 150, boxW = 724, boxH = 150;
    drawPanel(c, boxX, spot.boxY, boxW, boxH, 26);
    drawTitle(c, ctx.lang, title, boxX + 30, spot.boxY + 18, 30, ctx.log, palette().title);
    TextStyle body{24, false, palette().textOnDark, Align::Left, 1.35};
    drawText(c, ctx.lang, text, body, boxX + 30, spot.boxY + 64, boxW - 60, ctx.log);
    return img;
}

// The arrow keys, for a reader at a computer: the flight page lays this over its guide, below the
// tilting tablets and left of the check button.
Image keysHint(const PaintContext& ctx) {
    const int w = 540, h = 80, key = 56;
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    drawPanel(c, 0, 0, w, h, 20);
    for (bool right : {false, true}) {
        double x = 18 + (right ? key + 10 : 0), y = (h - key) / 2.0;
        fillRounded(c, x, y + 3, key, key, 10, palette().panelShade);
        fillRounded(c, x, y, key, key, 10, palette().bubble);
        iconArrow(c, x + key / 2.0, y + key / 2.0, 34, right, palette().markBg);
    }
    TextStyle body{22, false, palette().textOnDark, Align::Left, 1.25};
    const double textX = 18 + 2 * key + 10 + 18;
    drawTextInBox(c, ctx.lang, content().str(ctx.lang, "guideKeys_22", "text"), body, textX, 6,
                  w - textX - 14, h - 12, 20, ctx.log);
    return img;
}

}  // namespace

void registerGuides(Registry& r) {
    for (const GuideSpot& s : kSpots)
        r.add("Images/GuideImage/guideImage_" + std::to_string(s.page) + "{L}.png",
              [s](const PaintContext& ctx) { return guide(ctx, s); });
    r.add("Images/GuideImage/guideKeys_22{L}.png", keysHint);
}

}  // namespace assets
