/*
 * Paints pictures for the timelines with cairo and hands them out by asset name. A table built on
 * first use maps each name to a painter; allPictures lists its keys, and paint looks one up and
 * runs it, so a painter without an entry cannot be reached from outside. Each painter makes an
 * image of a fixed size, draws into its context from back to front and returns it, so the order of
 * the drawing calls decides what covers what. The name builders at the end serve the table as well
 * as the timelines, which keeps both on the same names. Coordinates here start at the top left,
 * with y running down.
 */
#include "Pictures.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "Draw.h"
#include "Lang.h"
#include "Palette.h"
#include "Text.h"
#include "art/Bodies.h"
#include "art/Icons.h"
#include "art/Robots.h"

namespace book::pic {

using assets::Color;
using assets::Image;

namespace {

const assets::Palette& P() {
    return assets::palette();
}

// The character pictures' canvas and figure (see the character painters of the page art).
constexpr int kRobotW = 200, kRobotH = 250;
// Feet at 244 on a canvas 250 high leave 6 pixels below them, and kRobotAnchorY in Pictures.h is
// that same 6 / 250. Change one without the other and the robot shifts against the ground when a
// timeline shows these poses.
constexpr double kRobotFeetY = 244, kRobotHeight = 214;

// The figure is centred across the canvas, matching the 0.5 anchor the rig gives it. Any value of
// which other than 1 draws the second robot, without an error.
Image robotPose(int which, assets::RobotPose pose) {
    Image img(kRobotW, kRobotH);
    assets::CairoPtr cr = img.context();
    if (which == 1)
        assets::drawBot1(cr.get(), kRobotW / 2.0, kRobotFeetY, kRobotHeight, pose);
    else
        assets::drawBot2(cr.get(), kRobotW / 2.0, kRobotFeetY, kRobotHeight, pose);
    return img;
}

// The radius of 32 just reaches the edges of the 64 pixel picture. The Moon's halo and the robots'
// jet both show this picture, so a change of size or colour alters both.
Image softGlow() {
    Image img(64, 64);
    assets::CairoPtr cr = img.context();
    assets::glow(cr.get(), 32, 32, 32, {1.0, 0.93, 0.7, 0.95});
    return img;
}

Image groundShadow() {
    Image img(120, 24);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    cairo_save(c);
    // Moves the origin to the middle of the picture and flattens y to a fifth, so the circle of
    // radius 60 becomes an ellipse 120 wide and 24 high that exactly fills the canvas. The
    // gradient is set under the same scale and is flattened with it.
    cairo_translate(c, 60, 12);
    cairo_scale(c, 1.0, 0.2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 60);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.02, 0.02, 0.08, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.02, 0.08, 0);
    cairo_arc(c, 0, 0, 60, 0, 2 * M_PI);
    cairo_set_source(c, g);
    cairo_fill(c);
    // The context holds its own reference to the pattern once it is the source, so dropping ours
    // right after the fill leaks nothing.
    cairo_pattern_destroy(g);
    cairo_restore(c);
    return img;
}

Image dustPuff() {
    Image img(180, 64);
    assets::CairoPtr cr = img.context();
    assets::Random rnd(77);
    for (int i = 0; i < 14; ++i) {
        // The three draws happen in the order x, y, r for each puff. Reordering them, or adding a
        // draw in between, hands the numbers to other puffs and changes the whole cloud.
        double x = 20 + rnd.uniform(0, 140), y = 34 + rnd.uniform(-8, 16), r = rnd.uniform(10, 22);
        assets::glow(cr.get(), x, y, r * 1.4, {0.78, 0.78, 0.86, 0.5});
    }
    return img;
}

// The engine's flame alone, its top edge at the nozzle.
Image shipFire() {
    Image img(44, 96);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    // The gradient reaches full transparency at 92, just before the flame's tip at 94, so the tip
    // fades out instead of ending in a hard point.
    cairo_pattern_t* f = cairo_pattern_create_linear(0, 0, 0, 92);
    cairo_pattern_add_color_stop_rgba(f, 0, 1, 0.97, 0.75, 1);
    cairo_pattern_add_color_stop_rgba(f, 0.45, 1, 0.72, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgba(f, 1, 1, 0.35, 0.2, 0);
    cairo_new_path(c);
    cairo_move_to(c, 5, 0);
    cairo_curve_to(c, 7, 34, 17, 66, 22, 94);
    cairo_curve_to(c, 27, 66, 37, 34, 39, 0);
    cairo_close_path(c);
    cairo_set_source(c, f);
    cairo_fill(c);
    cairo_pattern_destroy(f);
    assets::glow(c, 22, 10, 14, {1, 1, 0.9, 0.7});
    return img;
}

// The grey ground of a small moon under the night sky: the curve the opening film's closing
// picture uses, so the two pictures meet when one fades over the other.
void moonGround(cairo_t* c, double left, double mid1, double mid2, double right, const Color& colour) {
    cairo_new_path(c);
    cairo_move_to(c, 0, left);
    // The two middle heights are control points, which the ridge is drawn towards without
    // reaching. With the intro's 600, 560, 580, 610 the middle of the curve lies at x 503 and y
    // (600 + 3 * 560 + 3 * 580 + 610) / 8, about 579.
    cairo_curve_to(c, 300, mid1, 700, mid2, 1024, right);
    cairo_line_to(c, 1024, 768);
    cairo_line_to(c, 0, 768);
    cairo_close_path(c);
    assets::setColor(c, colour);
    cairo_fill(c);
}

// A dark ellipse with a lighter floor inside it, shifted right and up so that the rim looks
// thicker on the left. For rx 60 the floor is 48 wide to each side and sits 4.8 to the right,
// which leaves a rim of 16.8 on the left and 7.2 on the right.
void crater(cairo_t* c, double x, double y, double rx) {
    assets::ellipsePath(c, x, y, rx, rx * 0.32);
    assets::setColor(c, {0.42, 0.43, 0.5, 1});
    cairo_fill(c);
    assets::ellipsePath(c, x + rx * 0.08, y - rx * 0.05, rx * 0.8, rx * 0.22);
    assets::setColor(c, {0.5, 0.51, 0.58, 1});
    cairo_fill(c);
}

Image introBackground() {
    Image img(1024, 768);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    assets::nightSky(c, 1024, 768, 101);
    assets::drawBody(c, 820, 170, 90, "earth", M_PI * 0.9, 2);
    // The ground is filled down to the bottom edge, so it has to follow the sky and the Earth and
    // come before the craters, which would otherwise be buried.
    moonGround(c, 600, 560, 580, 610, {0.55, 0.56, 0.62, 1});
    crater(c, 140, 690, 46);
    crater(c, 700, 720, 60);
    crater(c, 930, 665, 30);
    crater(c, 380, 650, 22);
    return img;
}

Image coverBackground() {
    Image img(1024, 768);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    assets::nightSky(c, 1024, 768, 28);
    assets::glow(c, 250, 260, 300, P().nebulaB.withAlpha(0.35));
    assets::drawBody(c, 140, 130, 60, "earth", M_PI * 0.85, 5);
    assets::drawBody(c, 870, 120, 26, "mars", M_PI * 0.9, 6);
    moonGround(c, 640, 600, 610, 620, {0.5, 0.52, 0.62, 1});
    crater(c, 120, 700, 40);
    crater(c, 560, 712, 54);
    crater(c, 330, 655, 20);
    // The launch pad under the ship at x 720 (the info and settings tabs take the right edge).
    constexpr double kPad = 720;
    // The parts of the pad overlap so that no sky shows between them: the lighter plate spans y
    // 608 to 616, the base 612 to 628, and the legs start at 626.
    assets::fillRounded(c, kPad - 70, 612, 140, 16, 6, {0.32, 0.34, 0.48, 1});
    assets::fillRounded(c, kPad - 64, 608, 128, 8, 4, {0.62, 0.66, 0.82, 1});
    for (double x : {kPad - 50, kPad + 40})
        assets::fillRounded(c, x - 6, 626, 12, 26, 3, {0.26, 0.28, 0.4, 1});
    // The poles end at 612, where the base begins, and each lamp is drawn after its pole so that
    // the glow lies over the pole's top.
    for (double x : {kPad - 68, kPad + 68}) {
        assets::fillRounded(c, x - 3, 560, 6, 52, 3, {0.3, 0.32, 0.46, 1});
        assets::glow(c, x, 558, 14, {1, 0.85, 0.5, 0.9});
    }
    return img;
}

Image startButton(int look) {  // 0 normal, 1 glow, 2 pressed
    const int w = 220, h = 88;
    Image img(w, h);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    // The glow look is a halo and a rim without the button's face, so it has to be shown together
    // with the normal picture. Returning here keeps the face out of it.
    if (look == 1) {
        assets::glow(c, w / 2.0, h / 2.0, w / 2.0, P().title.withAlpha(0.45));
        assets::strokeRounded(c, 6, 6, w - 12, h - 12, (h - 12) / 2.0, P().title, 4);
        assets::sparkle(c, 30, 20, 10, P().title);
        assets::sparkle(c, w - 26, h - 18, 8, P().star);
        return img;
    }
    // Pressing moves the face, its edge and the play mark down by 3 while the shade below stays
    // put. The shade ends at 82 and the face at 74, or 77 when pressed, so the visible lip shrinks
    // from 8 to 5 pixels.
    const double press = look == 2 ? 3 : 0;
    Color top = P().accent.lighter(0.3), bottom = P().accent.darker(0.15);
    if (look == 2) {
        top = top.darker(0.3);
        bottom = bottom.darker(0.3);
    }
    assets::fillRounded(c, 8, 14, w - 16, h - 20, (h - 20) / 2.0, P().panelShade);
    assets::fillRoundedGradient(c, 8, 8 + press, w - 16, h - 22, (h - 22) / 2.0, top, bottom);
    assets::strokeRounded(c, 9.5, 9.5 + press, w - 19, h - 25, (h - 25) / 2.0, P().panelEdge, 3);
    // A play mark in a star-yellow disc.
    const double cx = w / 2.0, cy = h / 2.0 - 3 + press;
    assets::fillCircle(c, cx, cy, 25, P().title);
    cairo_new_path(c);
    // The triangle reaches 8 to the left and 14 to the right of the disc's centre, which puts its
    // centre of mass within a pixel of the disc's: (-8 + 14 - 8) / 3 is about -0.7.
    cairo_move_to(c, cx - 8, cy - 13);
    cairo_line_to(c, cx + 14, cy);
    cairo_line_to(c, cx - 8, cy + 13);
    cairo_close_path(c);
    assets::setColor(c, P().accent.darker(0.3));
    cairo_fill(c);
    for (double x : {42.0, w - 42.0}) assets::sparkle(c, x, cy, 9, P().star);
    return img;
}

Image moonDisc() {
    Image img(kMoonSize, kMoonSize);
    assets::CairoPtr cr = img.context();
    // The disc has a radius of 26, while moonShadow and moonDim use 26.5, so that no bright ring
    // is left around the edge when they lie on top.
    assets::drawBody(cr.get(), kMoonSize / 2.0, kMoonSize / 2.0, kMoonSize / 2.0 - 2, "moon", M_PI, 9, 0.0);
    return img;
}

// The night half of the Moon, on the side away from the page's Sun button (at (50, 280) from the
// bottom, lower left of the Earth at (320, 499)), with a soft terminator. The page keeps this
// picture unturned on screen while the Moon goes round, so the night side always faces away.
Image moonShadow() {
    Image img(kMoonSize, kMoonSize);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    const double r = kMoonSize / 2.0 - 1.5, m = kMoonSize / 2.0;
    // The page's y runs up and the picture's runs down, hence the minus sign. The Sun lies at
    // (-270, 219) from the Earth in screen terms, about 141 degrees; adding half a turn gives 321
    // degrees, a direction (0.78, -0.63) to the upper right.
    const double away = std::atan2(-(280.0 - 499.0), 50.0 - 320.0) + M_PI;  // screen angle, y down
    const double ux = std::cos(away), uy = std::sin(away);
    // The terminator is the 11 pixel stretch from 5 before the centre to 6 beyond it. Outside that
    // stretch the gradient keeps its end colours, so the day side stays clear and the night side
    // stays at 0.88.
    cairo_pattern_t* g = cairo_pattern_create_linear(m - 5 * ux, m - 5 * uy, m + 6 * ux, m + 6 * uy);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.03, 0.03, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.03, 0.1, 0.88);
    cairo_new_path(c);
    cairo_arc(c, m, m, r, 0, 2 * M_PI);
    cairo_set_source(c, g);
    cairo_fill(c);
    cairo_pattern_destroy(g);
    return img;
}

// Covers the whole disc, for the frames in which the Moon is in the dark. The timeline's opacity
// multiplies the 0.8 here: at 215 of 255 the cover is about 0.67.
Image moonDim() {
    Image img(kMoonSize, kMoonSize);
    assets::CairoPtr cr = img.context();
    assets::fillCircle(cr.get(), kMoonSize / 2.0, kMoonSize / 2.0, kMoonSize / 2.0 - 1.5,
                       {0.03, 0.03, 0.1, 0.8});
    return img;
}

Image endingBackground() {
    Image img(1024, 768);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    assets::nightSky(c, 1024, 768, 271);
    assets::glow(c, 512, 300, 360, P().nebulaA.withAlpha(0.4));
    assets::drawBody(c, 360, 115, 52, "earth", M_PI * 0.2, 8);
    assets::drawBody(c, 610, 90, 30, "saturn", M_PI * 0.8, 3);
    // A hill sloping from the left robot's rock (x 200, y 398 from the top) to the right one's ground.
    cairo_new_path(c);
    cairo_move_to(c, 0, 392);
    // Three curves joined end to end. The control points around a joint need nearly the same slope
    // or the ridge shows a corner; at (700, 572) they are 2 / 140 and 2 / 120. The first curve
    // passes about (202, 395) halfway, which puts ground under the left robot, so moving it means
    // checking that robot's place.
    cairo_curve_to(c, 120, 388, 300, 392, 360, 430);
    cairo_curve_to(c, 450, 520, 560, 570, 700, 572);
    cairo_curve_to(c, 820, 574, 950, 568, 1024, 560);
    cairo_line_to(c, 1024, 768);
    cairo_line_to(c, 0, 768);
    cairo_close_path(c);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 390, 0, 768);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.52, 0.64, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.3, 0.44, 1);
    cairo_set_source(c, g);
    cairo_fill(c);
    cairo_pattern_destroy(g);
    crater(c, 140, 470, 40);
    crater(c, 480, 660, 58);
    crater(c, 820, 640, 34);
    crater(c, 260, 720, 26);
    return img;
}

// The common disc of the round ending buttons and the home button. The 3 pixel margin makes room
// for the shade, which sits 2 lower: at size 84 the radius is 39 and the shade ends at 83.
void roundBase(cairo_t* c, double size, bool pressed) {
    Color top = P().accent.lighter(0.25), bottom = P().accent.darker(0.2);
    if (pressed) {
        top = P().buttonOn;
        bottom = P().buttonOn.darker(0.25);
    }
    const double r = size / 2.0 - 3;
    assets::fillCircle(c, size / 2.0, size / 2.0 + 2, r, P().panelShade);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_new_path(c);
    cairo_arc(c, size / 2.0, size / 2.0, r, 0, 2 * M_PI);
    cairo_set_source(c, g);
    cairo_fill(c);
    cairo_pattern_destroy(g);
    assets::strokeCircle(c, size / 2.0, size / 2.0, r - 1, P().panelEdge, 2.5);
}

void iconPicture(cairo_t* c, double cx, double cy, double s, const Color& colour) {
    cairo_new_path(c);
    assets::roundedRectPath(c, cx - s / 2, cy - s * 0.38, s, s * 0.76, s * 0.08);
    // This colour stays the source for the hills filled further down, so a call that sets another
    // colour in between would change them.
    assets::setColor(c, colour);
    cairo_set_line_width(c, s * 0.08);
    cairo_stroke(c);
    cairo_new_path(c);
    cairo_move_to(c, cx - s * 0.4, cy + s * 0.3);
    cairo_line_to(c, cx - s * 0.12, cy - s * 0.05);
    cairo_line_to(c, cx + s * 0.05, cy + s * 0.15);
    cairo_line_to(c, cx + s * 0.2, cy);
    cairo_line_to(c, cx + s * 0.4, cy + s * 0.3);
    cairo_close_path(c);
    cairo_fill(c);
    assets::fillCircle(c, cx + s * 0.22, cy - s * 0.18, s * 0.08, colour);
}

void iconHome(cairo_t* c, double cx, double cy, double s, const Color& colour) {
    cairo_new_path(c);
    cairo_move_to(c, cx - s * 0.5, cy);
    cairo_line_to(c, cx, cy - s * 0.45);
    cairo_line_to(c, cx + s * 0.5, cy);
    cairo_close_path(c);
    assets::setColor(c, colour);
    cairo_fill(c);
    // The wall starts slightly above the roof's base, by 0.04 of the size, so no seam shows
    // between the two shapes.
    assets::fillRounded(c, cx - s * 0.34, cy - s * 0.04, s * 0.68, s * 0.46, s * 0.06, colour);
    assets::fillRounded(c, cx - s * 0.09, cy + s * 0.14, s * 0.18, s * 0.28, s * 0.04,
                        P().accent.darker(0.3));
}

Image endingRoundButton(const std::string& name, bool pressed) {
    const int size = 84;
    Image img(size, size);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    roundBase(c, size, pressed);
    // The pressed disc changes colour, so the icon changes from the light text colour to a dark
    // one to stand out on it.
    const Color ink = pressed ? P().accent.darker(0.35) : P().textOnDark;
    const double m = size / 2.0, s = 40;
    // Names that match none of the three comparisons get the picture icon without an error. The
    // table relies on this for end_btn_c; a new button needs its own branch.
    if (name == "end_btn_y")
        assets::iconApps(c, m, m, s, ink);
    else if (name == "end_btn_f")
        assets::iconHeart(c, m, m, s, ink);
    else if (name == "end_btn_e")
        assets::iconMail(c, m, m, s, ink);
    else
        iconPicture(c, m, m, s, ink);
    return img;
}

// A lever for the credit roll: a slot with a knob; two chevrons for faster, one for slower.
Image lever(bool faster, bool pressed) {
    const int w = 72, h = 120;
    Image img(w, h);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    assets::fillRounded(c, 4, 6, w - 8, h - 8, 20, P().panelShade);
    assets::fillRoundedGradient(c, 4, 2, w - 8, h - 8, 20, P().panel.lighter(0.15), P().panel.darker(0.2));
    assets::strokeRounded(c, 5, 3, w - 10, h - 10, 19, P().panelEdge, 2);
    assets::fillRounded(c, w / 2.0 - 5, 16, 10, h - 36, 5, {0.05, 0.06, 0.18, 0.9});
    // The knob rests at y 56. Pressed, it goes up to 34 on the faster lever and down to 120 - 46 =
    // 74 on the slower one.
    const double knobY = pressed ? (faster ? 34 : h - 46) : h / 2.0 - 4;
    const Color knob = pressed ? P().buttonOn : P().accent.lighter(0.3);
    assets::fillCircle(c, w / 2.0, knobY, 19, knob);
    assets::strokeCircle(c, w / 2.0, knobY, 19, P().panelEdge, 2);
    const Color ink = pressed ? P().accent.darker(0.35) : P().textOnDark;
    // With y running down, a tip at -4 and ends at +5 point up for faster; the slower lever flips
    // the signs and points down.
    auto chevron = [&](double y) {
        cairo_new_path(c);
        cairo_move_to(c, w / 2.0 - 9, y + (faster ? 5 : -5));
        cairo_line_to(c, w / 2.0, y + (faster ? -4 : 4));
        cairo_line_to(c, w / 2.0 + 9, y + (faster ? 5 : -5));
        assets::setColor(c, ink);
        cairo_set_line_width(c, 3.5);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c);
    };
    if (faster) {
        chevron(knobY - 5);
        chevron(knobY + 5);
    } else {
        chevron(knobY);
    }
    return img;
}

Image homeButton(const std::string& look) {
    const int size = 96;
    Image img(size, size);
    assets::CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    // Only the look named down gets the pressed colours; a name other than this one and down draws
    // the normal button.
    if (look == "default01") {  // the blinking halo over the button
        assets::glow(c, size / 2.0, size / 2.0, size / 2.0, P().title.withAlpha(0.55));
        assets::strokeCircle(c, size / 2.0, size / 2.0, size / 2.0 - 5, P().title, 4);
        return img;
    }
    const bool pressed = look == "down";
    roundBase(c, size, pressed);
    iconHome(c, size / 2.0, size / 2.0 + 2, 46, pressed ? P().accent.darker(0.35) : P().textOnDark);
    return img;
}

const std::map<std::string, std::function<Image()>>& painters() {
    // Built once, on the first call, and kept for the whole run. It stores functions rather than
    // images, so nothing is painted until paint asks for it.
    static const auto table = [] {
        std::map<std::string, std::function<Image()>> t;
        for (int which : {1, 2}) {
            // The painters run long after these loops end, so they capture the loop variables by
            // value; a reference would dangle. The captured char pointers refer to string
            // literals, which last as long as the program.
            t[robot(which, "_wave")] = [which] { return robotPose(which, {true, false, true}); };
            t[robot(which, "_say")] = [which] { return robotPose(which, {true, true, false}); };
        }
        t[kShipFire] = shipFire;
        t[kGlow] = softGlow;
        t[kGroundShadow] = groundShadow;
        t[kDust] = dustPuff;
        t[kCoverBg] = coverBackground;
        t[kStart01] = [] { return startButton(0); };
        t[kStart02] = [] { return startButton(1); };
        t[kStartDown] = [] { return startButton(2); };
        t[kIntroBg] = introBackground;
        t[kMoon] = moonDisc;
        t[kMoonShadow] = moonShadow;
        t[kMoonDim] = moonDim;
        t[kEndingBg] = endingBackground;
        for (const char* b : {"end_btn_y", "end_btn_f", "end_btn_e", "end_btn_c"})
            for (bool pressed : {false, true})
                t[endingButton(b, pressed)] = [b, pressed] { return endingRoundButton(b, pressed); };
        for (bool pressed : {false, true}) {
            t[endingButton("end_btn_lever_l", pressed)] = [pressed] { return lever(true, pressed); };
            t[endingButton("end_btn_lever_r", pressed)] = [pressed] { return lever(false, pressed); };
        }
        for (const char* look : {"default01", "default02", "down"})
            t[endingHome(look)] = [look] { return homeButton(look); };
        return t;
    }();
    return table;
}

}  // namespace

// The pose is added as it is, underscore included: 1 and "_wave" give
// Images/Characters/bot1_wave.png, and an empty pose gives bot1.png. A name built here need not
// have a painter in this table.
std::string robot(int which, const char* pose) {
    return kCharacters + "bot" + std::to_string(which) + pose + ".png";
}

std::string endingButton(const std::string& name, bool pressed) {
    return kEnding + name + (pressed ? "_on.png" : ".png");
}

std::string endingHome(const char* look) {
    return kEnding + "end_btn_home_" + look + ".png";
}

// The names come out sorted, since they are the keys of a std::map, and each of them is accepted
// by paint.
std::vector<std::string> allPictures() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : painters()) names.push_back(name);
    return names;
}

// The name must match a key exactly, folder and extension included. Nothing is cached, so each
// call paints the picture anew.
Image paint(const std::string& name) {
    auto it = painters().find(name);
    if (it == painters().end()) throw std::runtime_error("no picture named " + name);
    return it->second();
}

}  // namespace book::pic
