// Draw: colours, a seeded random source and the small cairo shapes every painter uses.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Color darker(double t) const { return mix({0, 0, 0, a}, t); }
};

// "#rrggbb" or "#rrggbbaa"; anything else gives opaque magenta so a typo is visible in review.
Color hex(const std::string& text);

// Small deterministic generator: the same seed gives the same pictures on every machine.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next();
    double uniform(double lo, double hi);  // [lo, hi)
    int range(int lo, int hi);             // [lo, hi]

  private:
    uint64_t state_;
};

void setColor(cairo_t* cr, const Color& c);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillRounded(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c);
void fillRoundedGradient(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& top,
                         const Color& bottom);
void strokeRounded(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c,
                   double lineWidth);
void fillCircle(cairo_t* cr, double cx, double cy, double r, const Color& c);
void strokeCircle(cairo_t* cr, double cx, double cy, double r, const Color& c, double lineWidth);
// A soft round glow fading from `c` at the centre to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, const Color& top,
                      const Color& bottom);
// Night sky: the book's background gradient with a seeded field of stars and a faint glow.
void nightSky(cairo_t* cr, int w, int h, uint64_t seed, double starDensity = 1.0);
void stars(cairo_t* cr, double x, double y, double w, double h, uint64_t seed, int count, double maxRadius);
// A four-pointed twinkle star centred at (cx, cy).
void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c);
void dashedCircle(cairo_t* cr, double cx, double cy, double r, const Color& c, double lineWidth, double dash);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace assets
