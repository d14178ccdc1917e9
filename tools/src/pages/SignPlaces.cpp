// SignPlaces: what each sign board's place looks like, one painter per place, by page and sign.
#include "pages/SignPlaces.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "art/Bodies.h"
#include "art/Robots.h"

namespace assets {

namespace {

// Components run from 0 to 1, the last being opacity. kGrey is also the base tone from which the
// craters and mountains derive their lighter and darker shades.
const Color kGrey{0.55, 0.56, 0.62, 1}, kDark{0.2, 0.2, 0.26, 1}, kWhite{0.96, 0.97, 1, 1};

// Starts a fresh path so that nothing left on the context is stroked along with it. The colour,
// width and round cap stay set on the context afterwards; the cap adds w / 2 beyond each end
// point.
void line(cairo_t* c, double x0, double y0, double x1, double y1, const Color& col, double w) {
    cairo_new_path(c);
    cairo_move_to(c, x0, y0);
    cairo_line_to(c, x1, y1);
    setColor(c, col);
    cairo_set_line_width(c, w);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
}

// The dark disc is the shadowed wall, and the paler floor on top is shifted right and down,
// leaving the shadow thickest at the upper left. The floor stays inside the wall: its offset is
// about 0.17 r along the diagonal, and 0.17 + 0.82 is just under 1. The rim is 0.12 r wide, so
// 3.12 for r = 26, but not thinner than 2.
void crater(cairo_t* c, double cx, double cy, double r, const Color& base) {
    fillCircle(c, cx, cy, r, base.darker(0.35));
    fillCircle(c, cx + r * 0.12, cy + r * 0.12, r * 0.82, base.darker(0.15));
    strokeCircle(c, cx, cy, r, base.lighter(0.35), std::max(2.0, r * 0.12));
}

// The lunar module on the Sea of Tranquillity, and a flag.
void apolloLanding(cairo_t* c, double x, double y) {
    ellipsePath(c, x, y + 26, 56, 12);
    setColor(c, {0.35, 0.36, 0.42, 1});
    cairo_fill(c);
    // The sign s mirrors one leg to both sides. The feet end at y + 26, the middle height of the
    // ground ellipse, and the tops at y + 4 are covered by the hull drawn next, which reaches down
    // to y + 6.
    for (int s : {-1, 1}) line(c, x + s * 14, y + 4, x + s * 32, y + 26, {0.85, 0.75, 0.35, 1}, 4);
    fillRounded(c, x - 22, y - 20, 44, 26, 4, {0.85, 0.72, 0.3, 1});
    fillRounded(c, x - 14, y - 40, 28, 22, 6, {0.85, 0.86, 0.9, 1});
    fillCircle(c, x - 4, y - 30, 4, {0.25, 0.3, 0.5, 1});
    line(c, x + 40, y + 22, x + 40, y - 20, kWhite, 2.5);
    fillRounded(c, x + 41, y - 20, 22, 14, 2, {0.95, 0.35, 0.35, 1});
}

// Tycho: a crater with bright rays.
void tychoCrater(cairo_t* c, double x, double y) {
    for (int k = 0; k < 10; ++k) {
        // Ten rays stand 36 degrees apart; the extra 0.2 radians, about 11 degrees, keeps them off
        // the horizontal and vertical.
        double a = k * M_PI / 5 + 0.2;
        line(c, x, y, x + 70 * std::cos(a), y + 70 * std::sin(a), {1, 1, 1, 0.35}, 5);
    }
    // Drawn last to hide the centre, where the translucent rays pile up, so that they show only
    // from 26 to 70 px out.
    crater(c, x, y, 26, kGrey);
}

// The far side: a half-lit Moon seen from behind, the Earth out of sight.
void farSide(cairo_t* c, double x, double y) {
    drawBody(c, x, y, 40, "moon", 0.0, 233, 0.75);
}

// Crater-rim mountains.
void craterRimMountains(cairo_t* c, double x, double y) {
    // The peaks go from left to right, each a little lighter and overlapping the one before: their
    // bases are 68 wide but only 36 apart.
    for (int k = -1; k <= 1; ++k) {
        double h = k == 0 ? 64 : 44;
        cairo_new_path(c);
        cairo_move_to(c, x + k * 36 - 34, y + 30);
        cairo_line_to(c, x + k * 36, y + 30 - h);
        cairo_line_to(c, x + k * 36 + 34, y + 30);
        cairo_close_path(c);
        setColor(c, kGrey.lighter(0.1 * (k + 1)));
        cairo_fill(c);
        cairo_new_path(c);
        // The snow covers the top quarter of the height. The slope is 34 * 0.25 = 8.5 wide on each
        // side there, so a half-width of 9 just covers both edges.
        cairo_move_to(c, x + k * 36 - 9, y + 30 - h * 0.75);
        cairo_line_to(c, x + k * 36, y + 30 - h);
        cairo_line_to(c, x + k * 36 + 9, y + 30 - h * 0.75);
        cairo_close_path(c);
        setColor(c, kWhite);
        cairo_fill(c);
    }
}

// A shadowed polar crater with ice.
void polarIceCrater(cairo_t* c, double x, double y) {
    crater(c, x, y, 36, {0.3, 0.3, 0.36, 1});
    // The sparkles zigzag: k % 2 puts them in turn at y + 4 and y - 4, from x - 14 to x + 16.
    for (int k = 0; k < 4; ++k) sparkle(c, x - 14 + k * 10, y + 4 - (k % 2) * 8, 7, {0.75, 0.92, 1, 1});
}

// Olympus Mons: a wide shield volcano with its caldera.
void olympusMons(cairo_t* c, double x, double y) {
    cairo_new_path(c);
    cairo_move_to(c, x - 70, y + 28);
    cairo_curve_to(c, x - 40, y - 10, x - 20, y - 26, x, y - 28);
    // Mirrors the left flank's control points about x; change both curves together to keep the
    // mountain symmetrical.
    cairo_curve_to(c, x + 20, y - 26, x + 40, y - 10, x + 70, y + 28);
    cairo_close_path(c);
    setColor(c, {0.72, 0.33, 0.18, 1});
    cairo_fill(c);
    ellipsePath(c, x, y - 26, 14, 4);
    setColor(c, {0.45, 0.18, 0.1, 1});
    cairo_fill(c);
}

// Valles Marineris: a long winding canyon.
void vallesMarineris(cairo_t* c, double x, double y) {
    cairo_new_path(c);
    cairo_move_to(c, x - 70, y - 6);
    cairo_curve_to(c, x - 30, y - 20, x - 10, y + 14, x + 30, y);
    // Leaves the joint at (x + 30, y) in nearly the direction the first curve arrives, slopes -0.4
    // and -0.35, so the canyon shows no kink.
    cairo_curve_to(c, x + 50, y - 8, x + 60, y + 4, x + 72, y);
    setColor(c, {0.4, 0.15, 0.08, 1});
    cairo_set_line_width(c, 14);
    cairo_stroke(c);
}

// The north polar cap.
void marsPolarCap(cairo_t* c, double x, double y) {
    ellipsePath(c, x, y, 56, 34);
    setColor(c, kWhite);
    cairo_fill(c);
    // Shifted right and down yet still inside the white ellipse (8 + 40 < 56 and 4 + 20 < 34),
    // which leaves a wider white edge at the upper left.
    ellipsePath(c, x + 8, y + 4, 40, 20);
    setColor(c, {0.85, 0.9, 1, 1});
    cairo_fill(c);
}

// The rover in Jezero crater.
void roverInJezero(cairo_t* c, double x, double y) {
    crater(c, x, y + 10, 50, {0.65, 0.3, 0.18, 1});
    fillRounded(c, x - 24, y - 12, 48, 16, 4, kWhite);
    // The outer wheels reach x - 24 and x + 24, flush with the ends of the body.
    for (int k = -1; k <= 1; ++k) fillCircle(c, x + k * 18, y + 8, 6, kDark);
    line(c, x + 14, y - 12, x + 14, y - 30, kWhite, 3);
    fillRounded(c, x + 8, y - 36, 14, 8, 2, kWhite);
}

// A dust storm swirl.
void dustStorm(cairo_t* c, double x, double y) {
    for (int k = 0; k < 4; ++k) {
        cairo_new_path(c);
        // Each arc is 12 px further out, starts 0.7 radians later and sweeps 4.2, about 240
        // degrees, so the gaps turn from ring to ring and read as a swirl. Opacity falls from 0.75
        // to 0.39 outwards.
        cairo_arc(c, x, y, 18 + k * 12, k * 0.7, k * 0.7 + 4.2);
        setColor(c, {0.95, 0.72, 0.5, 0.75 - k * 0.12});
        cairo_set_line_width(c, 7);
        cairo_stroke(c);
    }
}

// Pluto with its heart.
void plutoHeart(cairo_t* c, double x, double y) {
    drawBody(c, x, y, 42, "pluto", M_PI, 251);
    cairo_new_path(c);
    double cx = x + 6, cy = y + 8, sz = 34;
    // The outline runs from the bottom tip up the left lobe to the notch and back down the right.
    // With sz = 34 the tip is about 10.9 below cy and the notch about 4.8 above it; y grows
    // downwards, hence the plus sign for the tip.
    cairo_move_to(c, cx, cy + sz * 0.32);
    cairo_curve_to(c, cx - sz * 0.5, cy, cx - sz * 0.3, cy - sz * 0.4, cx, cy - sz * 0.14);
    cairo_curve_to(c, cx + sz * 0.3, cy - sz * 0.4, cx + sz * 0.5, cy, cx, cy + sz * 0.32);
    setColor(c, {1, 0.96, 0.92, 0.8});
    cairo_fill(c);
}

// A comet with its tail.
void comet(cairo_t* c, double x, double y) {
    drawComet(c, x + 26, y - 10, 8, M_PI * 0.82, 80);
}

// Ceres with its bright salt spots.
void ceresBrightSpots(cairo_t* c, double x, double y) {
    drawBody(c, x, y, 38, "ceres", M_PI, 253);
    fillCircle(c, x + 6, y - 4, 4, kWhite);
    fillCircle(c, x + 14, y - 2, 2.5, kWhite);
}

// Icy bodies of the Kuiper belt.
void kuiperBelt(cairo_t* c, double x, double y) {
    Random rnd(254);
    for (int k = 0; k < 14; ++k)
        drawRock(c, x + rnd.uniform(-55, 55), y + rnd.uniform(-30, 30), rnd.uniform(3, 8), 2540 + k,
                 {0.8, 0.85, 0.95, 1});
}

// Voyager: dish, body and boom.
void voyager(cairo_t* c, double x, double y) {
    // The boom goes first so that the body covers its middle.
    line(c, x - 40, y + 10, x + 50, y - 14, {0.8, 0.8, 0.85, 1}, 3);
    fillRounded(c, x - 10, y - 6, 20, 18, 3, {0.85, 0.75, 0.4, 1});
    ellipsePath(c, x, y - 22, 30, 10);
    setColor(c, kWhite);
    cairo_fill(c);
}

// A rocket rising on its flame.
void rocket(cairo_t* c, double x, double y) {
    drawShip(c, x, y, 90, 0, true);
}

// The space station: a truss with solar wings.
void spaceStation(cairo_t* c, double x, double y) {
    line(c, x - 60, y, x + 60, y, {0.85, 0.85, 0.9, 1}, 5);
    for (int s : {-1, 1})
        for (int k = 0; k < 2; ++k) {
            // The wings are centred 28 and 50 px from the middle, and the 9 is half their width.
            // They span 19 to 37 and 41 to 59, within the truss's 60, with 4 px between
            // neighbours.
            fillRounded(c, x + s * (28 + k * 22) - 9, y - 34, 18, 28, 2, {0.25, 0.35, 0.75, 1});
            fillRounded(c, x + s * (28 + k * 22) - 9, y + 6, 18, 28, 2, {0.25, 0.35, 0.75, 1});
        }
    fillRounded(c, x - 14, y - 8, 28, 16, 6, kWhite);
}

// The telescope's golden mirror.
void telescopeMirror(cairo_t* c, double x, double y) {
    // Six mirrors on a ring of radius 22 are 22 apart from each other and from the centre one, so
    // discs of radius 12 overlap by 2 everywhere and leave no ring of gaps.
    for (int k = 0; k < 6; ++k)
        fillCircle(c, x + 22 * std::cos(k * M_PI / 3), y + 22 * std::sin(k * M_PI / 3), 12,
                   {1, 0.82, 0.3, 1});
    fillCircle(c, x, y, 12, {1, 0.82, 0.3, 1});
}

// An astronaut.
void astronaut(cairo_t* c, double x, double y) {
    fillCircle(c, x, y - 26, 18, kWhite);
    fillRounded(c, x - 10, y - 34, 20, 12, 5, {0.95, 0.75, 0.35, 1});
    fillRounded(c, x - 22, y - 8, 44, 46, 14, kWhite);
    fillRounded(c, x - 10, y + 2, 20, 12, 3, {0.55, 0.6, 0.75, 1});
}

// The Moon base: domes near the south pole.
void moonBase(cairo_t* c, double x, double y) {
    ellipsePath(c, x, y + 24, 60, 10);
    setColor(c, {0.45, 0.46, 0.52, 1});
    cairo_fill(c);
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(c);
        // With y down, the sweep from pi to 2 pi passes over the top, and the fill closes it along
        // the flat base. Radii 24 and 16 at a spacing of 34 make the domes overlap by 6.
        cairo_arc(c, x + k * 34, y + 22, k == 0 ? 24 : 16, M_PI, 2 * M_PI);
        setColor(c, kWhite);
        cairo_fill(c);
    }
    fillCircle(c, x, y + 10, 4, {0.55, 0.85, 1, 1});
}

// Pages 23 to 26, signs 1 to 5.
const PlacePainter kPlaces[4][5] = {
    {apolloLanding, tychoCrater, farSide, craterRimMountains, polarIceCrater},
    {olympusMons, vallesMarineris, marsPolarCap, roverInJezero, dustStorm},
    {plutoHeart, comet, ceresBrightSpots, kuiperBelt, voyager},
    {rocket, spaceStation, telescopeMirror, astronaut, moonBase},
};

}  // namespace

PlacePainter placePainter(int page, int sign) {
    // Must come before the lookup, which has no bounds check of its own: page 22 would index row
    // -1.
    if (page < 23 || page > 26 || sign < 1 || sign > 5) return nullptr;
    // Page 24, sign 3 becomes kPlaces[1][2], the polar cap.
    return kPlaces[page - 23][sign - 1];
}

}  // namespace assets
