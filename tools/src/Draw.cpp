/*
 * Small drawing helpers on top of cairo: colours, shapes, glows and a seeded random generator,
 * which stars and nightSky combine into skies. The filled and stroked shapes set their own colour
 * and use up the path, while roundedRectPath and ellipsePath only leave a path for the caller. The
 * same seed and size give the same sky each time, provided the order of the random draws is kept.
 * The sky helpers take their colours from the palette.
 */
#include "Draw.h"

#include <cmath>

#include "Palette.h"

namespace assets {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Accepts #RRGGBB and #RRGGBBAA; without the last pair, alpha is 1. "#FF8000" gives 1, 0.502, 0.
// Malformed text gives bright magenta, which shows up in the picture instead of stopping the run.
Color hex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return {1, 0, 1, 1};
    double v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return {1, 0, 1, 1};
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

// The state must not be 0: the shifts would keep it at 0 and each result would be 0.
uint64_t Random::next() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
}

double Random::uniform(double lo, double hi) {
    // Dropping 11 bits leaves 53, as many as a double holds exactly. Divided by 2 to the 53rd they
    // give a fraction from 0 to just under 1.
    return lo + (hi - lo) * ((next() >> 11) * (1.0 / 9007199254740992.0));
}

// Both ends are included, so range(0, 5) has six outcomes. hi must not be below lo; at lo - 1 the
// modulus would be zero.
int Random::range(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side; otherwise the corner arcs would overlap.
    double r = std::min(radius, std::min(w, h) / 2);
    // Starts the shape without a line from the current point. The four arcs then run clockwise,
    // and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRounded(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c) {
    roundedRectPath(cr, x, y, w, h, radius);
    setColor(cr, c);
    cairo_fill(cr);
}

void fillRoundedGradient(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& top,
                         const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    roundedRectPath(cr, x, y, w, h, radius);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be released.
    cairo_pattern_destroy(p);
}

void strokeRounded(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c,
                   double lineWidth) {
    roundedRectPath(cr, x, y, w, h, radius);
    setColor(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill(cr);
}

void strokeCircle(cairo_t* cr, double cx, double cy, double r, const Color& c, double lineWidth) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void dashedCircle(cairo_t* cr, double cx, double cy, double r, const Color& c, double lineWidth,
                  double dash) {
    double d[2] = {dash, dash};
    // Keeps the dash setting from leaking into later strokes.
    cairo_save(cr);
    cairo_set_dash(cr, d, 2, 0);
    strokeCircle(cr, cx, cy, r, c, lineWidth);
    cairo_restore(cr);
}

// Draws a unit circle under a stretched scale. The restore drops the scale but keeps the path, so
// a later stroke has an even width. Neither radius may be 0, as cairo rejects such a scale.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // Falls fast, then fades slowly to nothing at r, which leaves no visible rim. An alpha of 0.8
    // is down to 0.28 at 45% of the radius.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, const Color& top,
                      const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    glow(cr, cx, cy, r * 0.9, c.withAlpha(c.a * 0.5));
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        // Begins straight up and turns by 45 degrees; even steps are tips and odd ones the
        // notches. With r 10 the notches lie 2.2 from the centre.
        double a = i * M_PI / 4 - M_PI / 2;
        double rr = (i % 2 == 0) ? r : r * 0.22;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// Each draw moves the generator on, so adding or reordering one changes all the stars after it.
void stars(cairo_t* cr, double x, double y, double w, double h, uint64_t seed, int count, double maxRadius) {
    Random rnd(seed);
    const Palette& pal = palette();
    for (int i = 0; i < count; ++i) {
        double sx = x + rnd.uniform(0, w), sy = y + rnd.uniform(0, h);
        double r = rnd.uniform(0.5, maxRadius);
        double a = rnd.uniform(0.35, 0.95);
        const Color& tint = (rnd.range(0, 5) == 0) ? pal.starWarm : pal.star;
        // Only the largest stars can become sparkles, and about one in four of them does. With
        // maxRadius 1.8 the limit is 1.44.
        if (r > maxRadius * 0.8 && rnd.range(0, 3) == 0) {
            sparkle(cr, sx, sy, r * 3.2, tint.withAlpha(a));
        } else {
            fillCircle(cr, sx, sy, r, tint.withAlpha(a));
        }
    }
}

void nightSky(cairo_t* cr, int w, int h, uint64_t seed, double starDensity) {
    const Palette& pal = palette();
    verticalGradient(cr, 0, 0, w, h, pal.skyTop, pal.skyBottom);
    // Altering the seed gives the glows a different sequence from the one stars starts with below.
    Random rnd(seed ^ 0xA5A5);
    // Two faint nebula glows give the sky depth without drawing attention.
    for (int i = 0; i < 2; ++i) {
        double gx = rnd.uniform(0.1, 0.9) * w, gy = rnd.uniform(0.1, 0.7) * h;
        glow(cr, gx, gy, rnd.uniform(0.25, 0.45) * std::max(w, h), (i == 0 ? pal.nebulaA : pal.nebulaB));
    }
    // The count follows the area: 1024 by 768 at density 1 gives 302 stars.
    stars(cr, 0, 0, w, h, seed, static_cast<int>(w * h / 2600.0 * starDensity), 1.8);
}

}  // namespace assets
