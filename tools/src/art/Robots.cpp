/*
 * Draws two robot characters and a ship from simple filled shapes and thick lines. A drawing takes
 * u as one hundredth of the asked height or length and gives its measures in u, so its parts scale
 * together. The robots are built upward from feetY, which is why heights are subtracted; the ship
 * is drawn about its own origin, then placed and turned by the transform. Later shapes cover
 * earlier ones, so limbs and fins come before the bodies that hide their inner ends. Both robots
 * share limb and face, and the pose changes just the eyes, the mouth and one arm.
 */
#include "art/Robots.h"

#include <cmath>

#include "Draw.h"

namespace assets {

namespace {
const Color kBot1{0.35, 0.82, 0.80, 1}, kBot1Dark{0.16, 0.50, 0.56, 1};
const Color kBot2{1.00, 0.56, 0.45, 1}, kBot2Dark{0.72, 0.30, 0.28, 1};
const Color kFace{0.10, 0.12, 0.28, 1}, kEye{0.62, 0.95, 1.0, 1}, kCheek{1.0, 0.55, 0.6, 0.7};

void face(cairo_t* cr, double cx, double cy, double w, double h, const RobotPose& pose) {
    fillRounded(cr, cx - w / 2, cy - h / 2, w, h, h * 0.4, kFace);
    double ex = w * 0.22, ey = cy - h * 0.1, er = h * 0.14;
    for (int s : {-1, 1}) {
        if (pose.eyesOpen) {
            fillCircle(cr, cx + s * ex, ey, er, kEye);
            fillCircle(cr, cx + s * ex + er * 0.3, ey - er * 0.3, er * 0.35, {1, 1, 1, 0.9});
        } else {
            cairo_new_path(cr);
            // Angles grow clockwise on screen because y points down, so this arc hangs below its
            // centre like a closed lid; the smile further down is made the same way.
            cairo_arc(cr, cx + s * ex, ey - er * 0.3, er, 0.15 * M_PI, 0.85 * M_PI);
            setColor(cr, kEye);
            cairo_set_line_width(cr, er * 0.5);
            cairo_stroke(cr);
        }
        fillCircle(cr, cx + s * ex * 1.55, cy + h * 0.15, er * 0.7, kCheek);
    }
    if (pose.mouthOpen) {
        ellipsePath(cr, cx, cy + h * 0.22, w * 0.12, h * 0.13);
        setColor(cr, {1.0, 0.45, 0.5, 1});
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + h * 0.08, w * 0.12, 0.2 * M_PI, 0.8 * M_PI);
        setColor(cr, kEye);
        cairo_set_line_width(cr, h * 0.06);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}
}  // namespace

// The head tops out at 96 u and the star is centred at 106 u, so the picture needs room above
// feetY - h.
void drawBot1(cairo_t* cr, double cx, double feetY, double h, const RobotPose& pose) {
    double u = h / 100.0;
    // Legs and feet.
    for (int s : {-1, 1}) {
        // The leg's top, 22 u up, lies inside the body, whose edge there is about 20 u up, so no
        // gap opens between them.
        limb(cr, cx + s * 10 * u, feetY - 22 * u, cx + s * 12 * u, feetY - 6 * u, 7 * u, kBot1Dark);
        fillRounded(cr, cx + s * 12 * u - 8 * u, feetY - 8 * u, 16 * u, 8 * u, 4 * u, kBot1Dark);
    }
    // Arms.
    limb(cr, cx - 22 * u, feetY - 46 * u, cx - 32 * u, feetY - 28 * u, 6 * u, kBot1Dark);
    if (pose.waving)
        limb(cr, cx + 22 * u, feetY - 48 * u, cx + 36 * u, feetY - 66 * u, 6 * u, kBot1Dark);
    else
        limb(cr, cx + 22 * u, feetY - 46 * u, cx + 32 * u, feetY - 28 * u, 6 * u, kBot1Dark);
    // Body: an egg with a belly light.
    ellipsePath(cr, cx, feetY - 38 * u, 24 * u, 20 * u);
    // Just x differs between the two ends, so the shading runs from light on the left to dark on
    // the right. cairo_set_source takes its own reference, so the pattern can be released right
    // after the fill.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - 24 * u, 0, cx + 24 * u, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, kBot1.r, kBot1.g, kBot1.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, kBot1Dark.r, kBot1Dark.g, kBot1Dark.b, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    fillCircle(cr, cx, feetY - 38 * u, 6 * u, {1.0, 0.85, 0.4, 1});
    // Head: a round dome.
    fillCircle(cr, cx, feetY - 72 * u, 24 * u, kBot1);
    fillCircle(cr, cx - 8 * u, feetY - 82 * u, 8 * u, {1, 1, 1, 0.25});
    face(cr, cx, feetY - 70 * u, 34 * u, 22 * u, pose);
    // Antenna with a star.
    limb(cr, cx, feetY - 95 * u, cx, feetY - 104 * u, 2.5 * u, kBot1Dark);
    sparkle(cr, cx, feetY - 106 * u, 7 * u, {1.0, 0.85, 0.35, 1});
}

void drawBot2(cairo_t* cr, double cx, double feetY, double h, const RobotPose& pose) {
    double u = h / 100.0;
    for (int s : {-1, 1}) {
        fillRounded(cr, cx + s * 12 * u - 6 * u, feetY - 24 * u, 12 * u, 20 * u, 4 * u, kBot2Dark);
        fillRounded(cr, cx + s * 13 * u - 9 * u, feetY - 8 * u, 18 * u, 8 * u, 4 * u, kBot2Dark);
    }
    limb(cr, cx - 24 * u, feetY - 48 * u, cx - 34 * u, feetY - 30 * u, 7 * u, kBot2Dark);
    if (pose.waving)
        limb(cr, cx + 24 * u, feetY - 50 * u, cx + 38 * u, feetY - 68 * u, 7 * u, kBot2Dark);
    else
        limb(cr, cx + 24 * u, feetY - 48 * u, cx + 34 * u, feetY - 30 * u, 7 * u, kBot2Dark);
    fillRoundedGradient(cr, cx - 25 * u, feetY - 58 * u, 50 * u, 36 * u, 10 * u, kBot2, kBot2Dark);
    fillRounded(cr, cx - 12 * u, feetY - 50 * u, 24 * u, 14 * u, 4 * u, {1, 1, 1, 0.3});
    for (int i = 0; i < 3; ++i)
        fillCircle(cr, cx - 7 * u + i * 7 * u, feetY - 43 * u, 2.4 * u,
                   i == 1 ? Color{0.5, 1, 0.6, 1} : Color{1, 0.9, 0.5, 1});
    // Head: a rounded box with a dish ear.
    fillRoundedGradient(cr, cx - 28 * u, feetY - 96 * u, 56 * u, 38 * u, 14 * u, kBot2.lighter(0.1), kBot2);
    face(cr, cx, feetY - 77 * u, 42 * u, 24 * u, pose);
    // The ear spans 27 u to 37 u from the centre and the head's side lies at 28 u, so the two just
    // overlap.
    ellipsePath(cr, cx + 32 * u, feetY - 80 * u, 5 * u, 10 * u);
    setColor(cr, kBot2Dark);
    cairo_fill(cr);
    limb(cr, cx - 10 * u, feetY - 96 * u, cx - 16 * u, feetY - 106 * u, 2.5 * u, kBot2Dark);
    fillCircle(cr, cx - 16 * u, feetY - 107 * u, 4 * u, {0.55, 1, 0.7, 1});
}

void drawShip(cairo_t* cr, double cx, double cy, double length, double angle, bool flame) {
    double u = length / 100.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // With y pointing down a positive angle turns clockwise: pi / 2 points the nose to the right.
    // The save and restore around the drawing keep this transform from reaching the caller.
    cairo_rotate(cr, angle);
    // The flame goes first so that the hull hides its base at 30 u. Its gradient is fully
    // transparent from 70 u, just short of the tip at 72 u, so it fades out without an edge. At
    // length 100 it reaches 72 units behind the centre, further than the nose does in front.
    if (flame) {
        cairo_pattern_t* f = cairo_pattern_create_linear(0, 30 * u, 0, 70 * u);
        cairo_pattern_add_color_stop_rgba(f, 0, 1, 0.95, 0.6, 1);
        cairo_pattern_add_color_stop_rgba(f, 1, 1, 0.4, 0.2, 0);
        cairo_new_path(cr);
        cairo_move_to(cr, -10 * u, 30 * u);
        cairo_curve_to(cr, -8 * u, 50 * u, -2 * u, 62 * u, 0, 72 * u);
        cairo_curve_to(cr, 2 * u, 62 * u, 8 * u, 50 * u, 10 * u, 30 * u);
        cairo_close_path(cr);
        cairo_set_source(cr, f);
        cairo_fill(cr);
        cairo_pattern_destroy(f);
    }
    // Fins.
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, s * 14 * u, 5 * u);
        cairo_line_to(cr, s * 30 * u, 32 * u);
        cairo_line_to(cr, s * 12 * u, 30 * u);
        cairo_close_path(cr);
        setColor(cr, {1.0, 0.45, 0.42, 1});
        cairo_fill(cr);
    }
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -50 * u);
    cairo_curve_to(cr, 22 * u, -30 * u, 18 * u, 20 * u, 12 * u, 32 * u);
    cairo_line_to(cr, -12 * u, 32 * u);
    cairo_curve_to(cr, -18 * u, 20 * u, -22 * u, -30 * u, 0, -50 * u);
    cairo_close_path(cr);
    // A pattern is fixed to the user space in force when it is set as the source, so this shading
    // turns with the ship.
    cairo_pattern_t* g = cairo_pattern_create_linear(-18 * u, 0, 18 * u, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.98, 0.97, 1.0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.70, 0.74, 0.90, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Window.
    fillCircle(cr, 0, -14 * u, 9 * u, {0.35, 0.45, 0.85, 1});
    fillCircle(cr, 0, -14 * u, 6 * u, {0.55, 0.85, 1.0, 1});
    fillCircle(cr, -2 * u, -16 * u, 2 * u, {1, 1, 1, 0.9});
    // Drawn last, from 26 u to 34 u, to cover the hull's flat end at 32 u.
    fillRounded(cr, -12 * u, 26 * u, 24 * u, 8 * u, 3 * u, {0.45, 0.48, 0.62, 1});
    cairo_restore(cr);
}

}  // namespace assets
