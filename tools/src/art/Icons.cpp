/*
 * Draws small pictograms whose offsets and line widths are fractions of a size s, so a shape
 * scales as a whole. They are placed by their centre, except iconHand, which hangs from its
 * fingertip. Outlined shapes build a path and pass it to strokeWith, while solid ones are filled.
 * cairo keeps one current path per context, and stroking or filling uses it up, so the parts of an
 * icon are finished one after another. Colour and line settings stay changed in the context
 * afterwards.
 */
#include "art/Icons.h"

#include <cmath>

namespace assets {

namespace {
void strokeWith(cairo_t* cr, const Color& c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
}  // namespace

void iconArrow(cairo_t* cr, double cx, double cy, double s, bool right, const Color& c) {
    double d = right ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - d * s * 0.18, cy - s * 0.32);
    cairo_line_to(cr, cx + d * s * 0.2, cy);
    cairo_line_to(cr, cx - d * s * 0.18, cy + s * 0.32);
    strokeWith(cr, c, s * 0.14);
}

void iconCheck(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.26);
    strokeWith(cr, c, s * 0.14);
}

void iconCross(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_new_path(cr);
    // Both bars go into one stroke, so a translucent colour is not doubled where they cross.
    cairo_move_to(cr, cx - s * 0.25, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.25, cy + s * 0.25);
    cairo_move_to(cr, cx + s * 0.25, cy - s * 0.25);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.25);
    strokeWith(cr, c, s * 0.12);
}

void iconMap(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    // A folded map with a dotted route and a small planet.
    double w = s * 0.8, h = s * 0.6;
    cairo_new_path(cr);
    // The top and bottom edges step up and down by 0.05 s together, which keeps the sheet 0.55 s
    // high at each fold.
    cairo_move_to(cr, cx - w / 2, cy - h / 2 + s * 0.05);
    cairo_line_to(cr, cx - w / 6, cy - h / 2);
    cairo_line_to(cr, cx + w / 6, cy - h / 2 + s * 0.05);
    cairo_line_to(cr, cx + w / 2, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy + h / 2 - s * 0.05);
    cairo_line_to(cr, cx + w / 6, cy + h / 2);
    cairo_line_to(cr, cx - w / 6, cy + h / 2 - s * 0.05);
    cairo_line_to(cr, cx - w / 2, cy + h / 2);
    cairo_close_path(cr);
    strokeWith(cr, c, s * 0.07);
    fillCircle(cr, cx - w * 0.28, cy + h * 0.15, s * 0.05, c);
    fillCircle(cr, cx, cy - h * 0.05, s * 0.05, c);
    fillCircle(cr, cx + w * 0.26, cy - h * 0.18, s * 0.09, c);
}

void iconGear(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_new_path(cr);
    // Sixteen sectors of 22.5 degrees alternate between the outer and inner radius, making eight
    // teeth. A sector ends at the angle where the next begins, so the flanks run straight along a
    // radius.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        double r = (i % 2 == 0) ? s * 0.42 : s * 0.32;
        double a0 = a - M_PI / 16, a1 = a + M_PI / 16;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        else
            cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The circle runs against the outline's direction, so under cairo's default winding rule it
    // becomes a hole. The new sub-path avoids a line joining it to the outline.
    cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * M_PI, 0);
    setColor(cr, c);
    cairo_fill(cr);
}

void iconInfo(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    fillCircle(cr, cx, cy - s * 0.24, s * 0.07, c);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.06);
    // The round caps add half the line width: at s = 100 the stem's top is 12.5 above cy and the
    // dot ends 17 above it, leaving a gap of 4.5.
    cairo_line_to(cr, cx, cy + s * 0.3);
    strokeWith(cr, c, s * 0.13);
}

void iconMail(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    double w = s * 0.8, h = s * 0.56;
    roundedRectPath(cr, cx - w / 2, cy - h / 2, w, h, s * 0.06);
    strokeWith(cr, c, s * 0.07);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2 + s * 0.04, cy - h / 2 + s * 0.04);
    cairo_line_to(cr, cx, cy + s * 0.04);
    cairo_line_to(cr, cx + w / 2 - s * 0.04, cy - h / 2 + s * 0.04);
    strokeWith(cr, c, s * 0.07);
}

void iconApps(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    // At s = 100 the columns start at -36, -10 and 16 from cx and the last ends at 36, so the grid
    // is centred with gaps of 6.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            fillRounded(cr, cx - s * 0.36 + i * s * 0.26, cy - s * 0.36 + j * s * 0.26, s * 0.2, s * 0.2,
                        s * 0.05, c);
}

void iconHeart(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.32);
    cairo_curve_to(cr, cx - s * 0.5, cy, cx - s * 0.3, cy - s * 0.4, cx, cy - s * 0.14);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.4, cx + s * 0.5, cy, cx, cy + s * 0.32);
    setColor(cr, c);
    cairo_fill(cr);
}

void iconNote(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    ellipsePath(cr, cx - s * 0.12, cy + s * 0.22, s * 0.12, s * 0.09);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.01, cy + s * 0.22);
    cairo_line_to(cr, cx - s * 0.01, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.24, cy - s * 0.2);
    strokeWith(cr, c, s * 0.07);
}

void iconHand(cairo_t* cr, double x, double y, double s, const Color& c) {
    // A pointing finger whose tip is at (x, y), the hand below it.
    fillCircle(cr, x, y, s * 0.16, {1, 1, 1, 0.35});
    // At s = 100 the finger reaches 45 below the tip and the palm starts at 30, so they join
    // without a seam; the palm ends 72 below the tip.
    fillRounded(cr, x - s * 0.07, y, s * 0.14, s * 0.45, s * 0.07, c);
    fillRounded(cr, x - s * 0.2, y + s * 0.3, s * 0.46, s * 0.42, s * 0.14, c);
    strokeRounded(cr, x - s * 0.2, y + s * 0.3, s * 0.46, s * 0.42, s * 0.14, {0.2, 0.2, 0.35, 0.8},
                  s * 0.03);
}

}  // namespace assets
