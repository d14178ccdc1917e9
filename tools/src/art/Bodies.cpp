/*
 * Paints the bodies with cairo from plain shapes, gradients and seeded noise. A ringed body is
 * layered: the ring's back half, the glow, the disc, then the ring's front half, so the disc hides
 * only the far part. Styles that name a surface are drawn as globes coloured by latitude and
 * longitude, the rest as a clipped flat painting with a shadow laid on top. The Moon's phase is
 * computed pixel by pixel into an image of its own. Details scattered within one function share
 * one generator, so an added draw shifts those after it.
 */
#include "art/Bodies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Image.h"
#include "art/Surfaces.h"

namespace assets {

namespace {

// Replaces the current path and narrows the clip. cairo_clip can only shrink it, so callers wrap
// this in cairo_save and cairo_restore.
void clipCircle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
}

// Leaves a closed lumpy outline as the current path, without filling it. Nine corners stand 40
// degrees apart at 0.65 to 1.15 of r; i runs up to n so that the last curve comes back to corner
// 0.
void blob(cairo_t* cr, double cx, double cy, double r, Random& rnd) {
    const int n = 9;
    std::vector<double> radii(n);
    for (double& v : radii) v = r * rnd.uniform(0.65, 1.15);
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double a0 = (i % n) * 2 * M_PI / n;
        double x = cx + radii[i % n] * std::cos(a0), y = cy + radii[i % n] * std::sin(a0);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            double am = (i - 0.5) * 2 * M_PI / n;
            // 0.55 of the sum is 1.1 times the mean of the two corner radii, so the edge bulges
            // between them: corners at 80 and 100 put the control points at 99.
            double rm = (radii[(i - 1) % n] + radii[i % n]) * 0.55;
            cairo_curve_to(cr, cx + rm * std::cos(am - 0.2), cy + rm * std::sin(am - 0.2),
                           cx + rm * std::cos(am + 0.2), cy + rm * std::sin(am + 0.2), x, y);
        }
    }
    cairo_close_path(cr);
}

}  // namespace

// The clamp keeps asin from returning NaN. The latitude is in degrees: a ratio of 0.5 gives 30,
// and 1 or more gives 90, straight down on the pole.
GlobeView viewOf(const BodyStyle& s) {
    // Seen from the latitude whose sine is the equator's ellipse ratio, turned as the style says.
    return {std::asin(std::clamp(s.ringTilt, 0.0, 1.0)) * 180 / M_PI, s.viewLon, s.tilt};
}

BodyReach bodyReach(const std::string& styleName) {
    const BodyStyle& s = bodyStyle(styleName);
    if (s.ring.a <= 0) return {1, 1};
    // Half the bounding box of the ring's ellipse once turned by the tilt. With ringScale 2 and
    // ringTilt 0.3, a tilt of 0 gives x = 2 and y = max(1, 0.6) = 1; at 90 degrees the two swap.
    // The floor of 1 keeps the disc itself inside.
    double a = s.ringScale, b = s.ringScale * s.ringTilt, t = s.tilt * M_PI / 180;
    return {std::max(1.0, std::hypot(a * std::cos(t), b * std::sin(t))),
            std::max(1.0, std::hypot(a * std::sin(t), b * std::cos(t)))};
}

void drawRingHalf(cairo_t* cr, double cx, double cy, double r, const BodyStyle& s, bool front) {
    if (s.ring.a <= 0) return;
    cairo_save(cr);
    // Work in the ring's own frame: its long axis across, square to the planet's axis; the half
    // nearer the viewer, on the side away from the pole that leans our way, is y > 0 there.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, s.tilt * M_PI / 180);
    // The clip keeps one half of the ring and reaches 4 radii out; a wider ring would be cut off.
    cairo_rectangle(cr, -r * 4, front ? 0 : -r * 4, r * 8, r * 4);
    cairo_clip(cr);
    // The ring is split into four bands. For r = 100 and ringScale 2.25 it spans 125 to 225, each
    // band 25 wide, the first stroked along radius 137.5.
    double outer = r * s.ringScale, inner = r * 1.25;
    for (int band = 0; band < 4; ++band) {
        double t0 = inner + (outer - inner) * band / 4.0, t1 = inner + (outer - inner) * (band + 1) / 4.0;
        double w = (t1 - t0) * s.ringWidth;
        // The alpha factors are 0.9, 0.78, 0.45 and 0.54, so the third band reads as a faint gap.
        Color c = s.ring.withAlpha(s.ring.a * (band == 2 ? 0.45 : 0.9 - band * 0.12));
        // Only the path is squashed. It survives cairo_restore, which brings back the even scale
        // before the stroke; otherwise the pen would be squashed too. The floor of 0.02 keeps the
        // scale invertible for a ring seen edge-on.
        cairo_save(cr);
        cairo_scale(cr, 1, std::max(0.02, s.ringTilt));
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, (t0 + t1) / 2, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, c);
        // One width serves the whole ellipse. The square root is a middle course between the full
        // band width at the ring's ends and the foreshortened width in front: a ratio of 0.25
        // halves it.
        cairo_set_line_width(cr, std::max(1.0, w * 0.92 * std::sqrt(std::max(0.02, s.ringTilt))));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawBody(cairo_t* cr, double cx, double cy, double r, const std::string& styleName, double lightAngle,
              uint64_t seed, double shade) {
    const BodyStyle& s = bodyStyle(styleName);
    drawRingHalf(cr, cx, cy, r, s, false);
    if (s.atmosphere.a > 0) glow(cr, cx, cy, r * 1.22, s.atmosphere);
    if (!s.surface.empty()) {
        // Any surface name other than these two gets cloud bands. The function from cloudBands()
        // keeps a reference to s, so it may be called only while s lives, as it does here.
        SurfaceColour surface = s.surface == "earth"  ? SurfaceColour(earthSurface)
                                : s.surface == "mars" ? SurfaceColour(marsSurface)
                                                      : cloudBands(s, seed);
        drawGlobe(cr, cx, cy, r, viewOf(s), surface, {lightAngle, shade});
        drawRingHalf(cr, cx, cy, r, s, true);
        return;
    }
    cairo_save(cr);
    clipCircle(cr, cx, cy, r);
    // Base: a soft radial gradient from the lit side.
    double lx = cx + std::cos(lightAngle) * r * 0.45, ly = cy + std::sin(lightAngle) * r * 0.45;
    cairo_pattern_t* base = cairo_pattern_create_radial(lx, ly, r * 0.1, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgba(base, 0, s.light.r, s.light.g, s.light.b, 1);
    cairo_pattern_add_color_stop_rgba(base, 1, s.dark.r, s.dark.g, s.dark.b, 1);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    cairo_set_source(cr, base);
    cairo_fill(cr);
    cairo_pattern_destroy(base);

    Random rnd(seed);
    // Spot centres fall in a square whose corners lie 0.75 * sqrt(2) = 1.06 r out, so it is the
    // clip that trims spots at the rim.
    for (int i = 0; i < s.spots; ++i) {
        double sr = r * rnd.uniform(0.05, 0.16);
        double sx = cx + rnd.uniform(-0.75, 0.75) * r, sy = cy + rnd.uniform(-0.75, 0.75) * r;
        fillCircle(cr, sx, sy, sr, s.spot.withAlpha(s.spot.a * 0.8));
        strokeCircle(cr, sx + sr * 0.15, sy + sr * 0.15, sr, s.light.withAlpha(0.25),
                     std::max(1.0, sr * 0.18));
    }
    if (s.cloudSwirls) {
        for (int i = 0; i < 6; ++i) {
            double y = cy + rnd.uniform(-0.8, 0.8) * r;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - r, y);
            cairo_curve_to(cr, cx - r / 3, y + rnd.uniform(-0.3, 0.3) * r, cx + r / 3,
                           y + rnd.uniform(-0.3, 0.3) * r, cx + r, y + rnd.uniform(-0.2, 0.2) * r);
            setColor(cr, {1, 1, 1, 0.28});
            cairo_set_line_width(cr, r * rnd.uniform(0.05, 0.12));
            cairo_stroke(cr);
        }
    }
    // Night side: a soft shadow away from the light.
    double sx = cx - std::cos(lightAngle) * r * 0.9, sy = cy - std::sin(lightAngle) * r * 0.9;
    // With light from the right (angle 0) the shadow is centred at cx - 0.9 r and fades out at cx
    // + 0.7 r. Its middle stop lies 1.04 r from its centre, so just past the middle of the disc
    // the default shade of 0.55 still darkens by about 0.25.
    cairo_pattern_t* night = cairo_pattern_create_radial(sx, sy, r * 0.2, sx, sy, r * 1.6);
    cairo_pattern_add_color_stop_rgba(night, 0, 0.02, 0.03, 0.10, shade);
    cairo_pattern_add_color_stop_rgba(night, 0.6, 0.02, 0.03, 0.10, shade * 0.45);
    cairo_pattern_add_color_stop_rgba(night, 1, 0.02, 0.03, 0.10, 0);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    cairo_set_source(cr, night);
    cairo_fill(cr);
    cairo_pattern_destroy(night);
    // Drops the disc's clip first, or the ring's front half would be cut at the rim.
    cairo_restore(cr);
    drawRingHalf(cr, cx, cy, r, s, true);
}

void drawSun(cairo_t* cr, double cx, double cy, double r, uint64_t seed, bool withGlow) {
    const Palette& p = palette();
    // The glows go under the opaque disc, so only what lies beyond the rim shows.
    if (withGlow) {
        glow(cr, cx, cy, r * 1.9, p.corona.withAlpha(0.55));
        glow(cr, cx, cy, r * 1.35, p.sunEdge.withAlpha(0.6));
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.2, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, p.sunCore.r, p.sunCore.g, p.sunCore.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, p.sunMid.r, p.sunMid.g, p.sunMid.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, p.sunEdge.r, p.sunEdge.g, p.sunEdge.b, 1);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    clipCircle(cr, cx, cy, r);
    Random rnd(seed);
    // The number of grains follows the radius: 80 for r = 100, none below r = 1.25.
    for (int i = 0; i < static_cast<int>(r * 0.8); ++i) {
        // The square root spreads the grains evenly over the area, half of them beyond 0.71 r; a
        // plain uniform distance would crowd them at the centre.
        double a = rnd.uniform(0, 2 * M_PI), d = std::sqrt(rnd.uniform(0, 1)) * r;
        fillCircle(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * rnd.uniform(0.02, 0.05),
                   p.sunCore.withAlpha(0.18));
    }
    cairo_restore(cr);
}

void drawCorona(cairo_t* cr, double cx, double cy, double r, double reach, uint64_t seed) {
    // Brightest at the Sun's rim, fading outwards.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.98, cx, cy, r * (1 + 1.1 * reach));
    // With r = 100 and reach 1 the halo ends at 210. Inside 0.98 r cairo extends this first stop,
    // so the disc is covered too, and what should show there must be drawn afterwards.
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(halo, 0.3, 0.95, 0.96, 1, 0.4);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.92, 0.93, 1, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * (1 + 1.1 * reach), 0, 2 * M_PI);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    Random rnd(seed);
    for (int i = 0; i < 28; ++i) {
        // 28 steps of pi/14 make one full turn. The jitter of 0.1 is under half a step (0.224), so
        // neighbouring streamers never change places.
        double a = i * M_PI / 14 + rnd.uniform(-0.1, 0.1), len = r * reach * rnd.uniform(0.35, 1.0);
        double wide = r * rnd.uniform(0.12, 0.24), bend = rnd.uniform(-0.25, 0.25) * len;
        double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
        double x0 = cx + ux * r * 0.95, y0 = cy + uy * r * 0.95;
        // (nx, ny) is square to the streamer; the bend moves the tip sideways by up to a quarter
        // of the length.
        double x1 = cx + ux * (r + len) + nx * bend, y1 = cy + uy * (r + len) + ny * bend;
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.28);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + nx * wide, y0 + ny * wide);
        // Each edge is pulled towards 0.6 of the half width at mid-length and has its control
        // point nearest the tip on the tip itself, so the two edges meet in a point.
        cairo_curve_to(cr, x0 + ux * len * 0.5 + nx * wide * 0.6, y0 + uy * len * 0.5 + ny * wide * 0.6, x1,
                       y1, x1, y1);
        cairo_curve_to(cr, x1, y1, x0 + ux * len * 0.5 - nx * wide * 0.6,
                       y0 + uy * len * 0.5 - ny * wide * 0.6, x0 - nx * wide, y0 - ny * wide);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// The tail opens from half width r at the head to 3.5 r at the end: with r = 10, from 20 to 70
// wide, fading to clear. The head is drawn last and covers the tail's blunt start.
void drawComet(cairo_t* cr, double cx, double cy, double r, double tailAngle, double tailLength) {
    double ex = cx + std::cos(tailAngle) * tailLength, ey = cy + std::sin(tailAngle) * tailLength;
    cairo_pattern_t* tail = cairo_pattern_create_linear(cx, cy, ex, ey);
    cairo_pattern_add_color_stop_rgba(tail, 0, 0.75, 0.9, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(tail, 1, 0.75, 0.9, 1.0, 0);
    double nx = -std::sin(tailAngle), ny = std::cos(tailAngle);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + nx * r, cy + ny * r);
    cairo_line_to(cr, ex + nx * r * 3.5, ey + ny * r * 3.5);
    cairo_line_to(cr, ex - nx * r * 3.5, ey - ny * r * 3.5);
    cairo_line_to(cr, cx - nx * r, cy - ny * r);
    cairo_close_path(cr);
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    glow(cr, cx, cy, r * 3, {0.8, 0.95, 1, 0.8});
    fillCircle(cr, cx, cy, r, {0.95, 0.98, 1, 1});
}

void drawRock(cairo_t* cr, double cx, double cy, double r, uint64_t seed, const Color& c) {
    Random rnd(seed);
    // blob() takes the first nine draws and leaves its path for the fill below; the craters use
    // the draws that follow.
    blob(cr, cx, cy, r, rnd);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r * 1.2);
    Color l = c.lighter(0.35), d = c.darker(0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, l.r, l.g, l.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 3; ++i)
        fillCircle(cr, cx + rnd.uniform(-0.4, 0.4) * r, cy + rnd.uniform(-0.4, 0.4) * r,
                   r * rnd.uniform(0.1, 0.2), d.withAlpha(0.5));
}

void drawMoonPhase(cairo_t* cr, double cx, double cy, double r, double elongation, bool waxing,
                   uint64_t seed) {
    // Per-pixel: the lit part is where the sphere's normal faces the Sun. With the viewer on +z,
    // the Sun direction is (sin e, 0, -cos e) for elongation e (0: Sun behind the Moon, new moon).
    int size = static_cast<int>(std::ceil(2 * r)) + 2;
    // The two spare pixels keep the smoothed rim off the image's edge: r = 50 gives 102.
    Image disk(size, size);
    // cairo needs a flush before its pixels are touched directly and a mark_dirty after, or it may
    // paint from stale contents.
    cairo_surface_flush(disk.surface());
    unsigned char* data = cairo_image_surface_get_data(disk.surface());
    int stride = cairo_image_surface_get_stride(disk.surface());
    // Waxing at pi/2 the Sun is at (1, 0), so `light` below equals x and the right half is lit; at
    // pi it equals z and the whole face is.
    double sunX = std::sin(elongation) * (waxing ? 1 : -1), sunZ = -std::cos(elongation);
    // Maria: a fixed set of dark patches in the Moon's own coordinates.
    struct Patch {
        double x, y, r;
    };
    std::vector<Patch> maria;
    Random rnd(seed);
    static const Patch fixed[] = {{-0.25, -0.35, 0.22}, {0.1, -0.2, 0.18}, {0.3, 0.05, 0.2},
                                  {-0.35, 0.15, 0.25},  {0.05, 0.4, 0.12}, {-0.05, 0.05, 0.1}};
    for (const Patch& p : fixed) maria.push_back(p);
    // The seed moves only these small specks; the six patches above stay put.
    for (int i = 0; i < 14; ++i)
        maria.push_back({rnd.uniform(-0.8, 0.8), rnd.uniform(-0.8, 0.8), rnd.uniform(0.03, 0.07)});
    double half = size / 2.0;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // 4x supersampling keeps the limb and the terminator smooth.
            double accA = 0, accR = 0, accG = 0, accB = 0;
            for (int sy = 0; sy < 2; ++sy) {
                for (int sx = 0; sx < 2; ++sx) {
                    double x = (px + 0.25 + 0.5 * sx - half) / r, y = (py + 0.25 + 0.5 * sy - half) / r;
                    double d2 = x * x + y * y;
                    // A sample off the disc adds nothing, not even to accA, so accA / 4 is the
                    // pixel's coverage.
                    if (d2 > 1) continue;
                    double z = std::sqrt(1 - d2);
                    double light = x * sunX + z * sunZ;
                    double albedo = 0.86;
                    for (const Patch& m : maria) {
                        double dx = x - m.x, dy = y - m.y;
                        double k = 1 - std::sqrt(dx * dx + dy * dy) / m.r;
                        // 0.09 parts the fixed patches (0.1 and up) from the specks (at most
                        // 0.07). Darkening is full from 0.6 of the patch's radius inwards, where k
                        // reaches 0.4, and overlapping patches add up.
                        if (k > 0) albedo -= (m.r > 0.09 ? 0.22 : 0.12) * std::min(1.0, k * 2.5);
                    }
                    // Rises from 0 at light = -1/12 to 1 at +1/12: at half moon with r = 60, five
                    // pixels either side of the terminator.
                    double lit = std::clamp(light * 6 + 0.5, 0.0, 1.0);  // soft terminator band
                    double shadeLight = 0.55 + 0.45 * std::max(0.0, light);
                    double v = albedo * (lit * shadeLight);
                    double earthshine = 0.10 * albedo;
                    double rr = v * 0.98 + earthshine * 0.55, gg = v * 0.95 + earthshine * 0.62,
                           bb = v * 0.86 + earthshine * 0.85;
                    accR += rr;
                    accG += gg;
                    accB += bb;
                    accA += 1;
                }
            }
            if (accA == 0) continue;
            double a = accA / 4.0;
            unsigned char* p = data + py * stride + px * 4;
            // ARGB32 holds colour multiplied by alpha: with two of four samples on the disc and a
            // mean of 0.8, the byte is 0.8 * 0.5 * 255 = 102.
            auto toByte = [&](double c) {
                return static_cast<unsigned char>(std::clamp(c / accA * a * 255.0, 0.0, 255.0));
            };
            // Blue comes first in memory because an ARGB32 pixel is one native word, here
            // little-endian.
            p[0] = toByte(accB);
            p[1] = toByte(accG);
            p[2] = toByte(accR);
            p[3] = static_cast<unsigned char>(a * 255);
        }
    }
    cairo_surface_mark_dirty(disk.surface());
    cairo_set_source_surface(cr, disk.surface(), cx - half, cy - half);
    cairo_paint(cr);
}

}  // namespace assets
