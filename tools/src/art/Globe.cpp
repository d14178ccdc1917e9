/*
 * Paints a sphere by working backwards: for a pixel of its disc it finds the latitude and
 * longitude seen there, asks the surface callback for a colour, shades it and hands the finished
 * image to cairo. The path functions go the other way, from surface points to the screen. Both
 * directions take their sines and cosines from Frame, so a path and a globe given the same view,
 * centre and radius line up. The path functions just leave a path in the context, for the caller
 * to fill or stroke.
 */
#include "art/Globe.h"

#include <algorithm>
#include <cmath>

#include "Image.h"

namespace assets {

namespace {

constexpr double kDeg = M_PI / 180;

struct Frame {
    double sinLat0, cosLat0, lon0, sinNorth, cosNorth;
    explicit Frame(const GlobeView& v)
        : sinLat0(std::sin(v.centreLat * kDeg)),
          cosLat0(std::cos(v.centreLat * kDeg)),
          lon0(v.centreLon),
          sinNorth(std::sin(v.northAngle * kDeg)),
          cosNorth(std::cos(v.northAngle * kDeg)) {}
};

// The determinant tells how much the current transform enlarges areas, and its root the matching
// length: scales of 2 and 8 give 4. The floor of 0.05 keeps later divisions by the result away
// from zero.
double deviceScale(cairo_t* cr) {
    double ax = 1, ay = 0, bx = 0, by = 1;
    cairo_user_to_device_distance(cr, &ax, &ay);
    cairo_user_to_device_distance(cr, &bx, &by);
    return std::max(0.05, std::sqrt(std::abs(ax * by - ay * bx)));
}

}  // namespace

// The point is placed on a unit sphere turned to lon0, then tipped by the centre latitude, so that
// zv points at the viewer. The view's own centre comes out at (0, 0) with zv 1; a point with zv 0,
// on the rim, counts as hidden.
GlobePoint projectOnGlobe(const GlobeView& view, double lat, double lon) {
    const Frame f(view);
    double cl = std::cos(lat * kDeg), dl = (lon - f.lon0) * kDeg;
    double x = cl * std::sin(dl), y = std::sin(lat * kDeg), z = cl * std::cos(dl);
    double yv = y * f.cosLat0 - z * f.sinLat0, zv = y * f.sinLat0 + z * f.cosLat0;
    // Up on the globe is -y on screen; then the turn of the north direction, clockwise.
    double sx = x * f.cosNorth + yv * f.sinNorth, sy = x * f.sinNorth - yv * f.cosNorth;
    return {sx, sy, zv > 0};
}

void globeCirclePath(cairo_t* cr, double cx, double cy, double r, const GlobeView& view, double lat,
                     double lon, double radiusDeg) {
    cairo_new_path(cr);
    // The centre alone decides: when it is hidden the path stays empty, and a later fill or stroke
    // paints nothing.
    if (!projectOnGlobe(view, lat, lon).visible) return;
    // Points at angular distance radiusDeg from the centre, all round it.
    const double la = lat * kDeg, lo = lon * kDeg, d = radiusDeg * kDeg;
    // Bearings go round in steps of 7.5 degrees, and the 49th point repeats the first. From
    // latitude 0, longitude 0 with a radius of 10, bearing 0 gives latitude 10 and bearing 90
    // gives longitude 10. The first line_to acts as a move_to because the path is empty.
    for (int i = 0; i <= 48; ++i) {
        double b = i * 2 * M_PI / 48;
        double plat = std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(b));
        double plon = lo + std::atan2(std::sin(b) * std::sin(d) * std::cos(la),
                                      std::cos(d) - std::sin(la) * std::sin(plat));
        GlobePoint p = projectOnGlobe(view, plat / kDeg, plon / kDeg);
        cairo_line_to(cr, cx + r * p.x, cy + r * p.y);
    }
    cairo_close_path(cr);
}

void globeLinePath(cairo_t* cr, double cx, double cy, double r, const GlobeView& view,
                   const std::vector<std::pair<double, double>>& latLon) {
    cairo_new_path(cr);
    bool drawing = false;
    for (const auto& [lat, lon] : latLon) {
        GlobePoint p = projectOnGlobe(view, lat, lon);
        // A hidden point breaks the line, and the next visible one starts a new piece, so no chord
        // is drawn across the disc.
        if (!p.visible) {
            drawing = false;
            continue;
        }
        if (drawing)
            cairo_line_to(cr, cx + r * p.x, cy + r * p.y);
        else
            cairo_move_to(cr, cx + r * p.x, cy + r * p.y);
        drawing = true;
    }
}

void drawGlobe(cairo_t* cr, double cx, double cy, double r, const GlobeView& view,
               const SurfaceColour& surface, const GlobeLight& light) {
    if (r <= 0 || !surface) return;
    const double scale = deviceScale(cr);
    const double rd = r * scale;  // radius in device pixels
    const int size = static_cast<int>(std::ceil(2 * rd)) + 2;
    const double half = size / 2.0;
    // Only the part of the disc inside the drawing area is worked out (a planet much larger than
    // the picture shows only a rim).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const int px0 = std::clamp(static_cast<int>(std::floor((x1 - cx) * scale + half)) - 1, 0, size);
    const int py0 = std::clamp(static_cast<int>(std::floor((y1 - cy) * scale + half)) - 1, 0, size);
    const int px1 = std::clamp(static_cast<int>(std::ceil((x2 - cx) * scale + half)) + 1, 0, size);
    const int py1 = std::clamp(static_cast<int>(std::ceil((y2 - cy) * scale + half)) + 1, 0, size);
    if (px1 <= px0 || py1 <= py0) return;
    Image disc(px1 - px0, py1 - py0);
    cairo_surface_flush(disc.surface());
    unsigned char* data = cairo_image_surface_get_data(disc.surface());
    const int stride = cairo_image_surface_get_stride(disc.surface());
    const Frame f(view);
    double lx = std::cos(light.lightAngle), ly = std::sin(light.lightAngle), lz = 0.3;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ln, ly /= ln, lz /= ln;
    for (int py = py0; py < py1; ++py) {
        for (int px = px0; px < px1; ++px) {
            double accR = 0, accG = 0, accB = 0, accA = 0;
            // Inside the disc one sample a pixel is enough; the rim gets four for a smooth edge.
            double cxp = (px + 0.5 - half) / rd, cyp = (py + 0.5 - half) / rd;
            const bool rim = std::abs(std::sqrt(cxp * cxp + cyp * cyp) - 1) < 1.5 / rd;
            const int samples = rim ? 4 : 1;
            for (int s = 0; s < samples; ++s) {
                double sx = rim ? (px + 0.25 + 0.5 * (s % 2) - half) / rd : cxp;
                double sy = rim ? (py + 0.25 + 0.5 * (s / 2) - half) / rd : cyp;
                double d2 = sx * sx + sy * sy;
                // A sample outside the disc adds nothing but still counts in the division below,
                // so a rim pixel with two of its four samples on an opaque surface gets alpha 0.5.
                if (d2 > 1) continue;
                double zs = std::sqrt(1 - d2);
                // Back from the screen to the globe's own axes.
                double x = sx * f.cosNorth + sy * f.sinNorth, yv = sx * f.sinNorth - sy * f.cosNorth;
                double y = yv * f.cosLat0 + zs * f.sinLat0, z = -yv * f.sinLat0 + zs * f.cosLat0;
                double lat = std::asin(std::clamp(y, -1.0, 1.0)) / kDeg;
                double lon = f.lon0 + std::atan2(x, z) / kDeg;
                // With lon0 at 170 and a point 30 degrees further east, 200 becomes -160, back in
                // the range the callback is promised.
                if (lon > 180) lon -= 360;
                if (lon < -180) lon += 360;
                Color c = surface(lat, lon);
                double value;
                if (light.flat) {
                    value = 0.86 + 0.14 * zs;
                } else {
                    // A broad highlight towards the light and a soft terminator.
                    double k = sx * lx + sy * ly + zs * lz;
                    // Rises from 0 at k = -0.25 to 1 at k = 0.25. With shade 0.55, k = 0 gives
                    // 0.55 * 0.725, about 0.40, and the deep night side 0.55 * 0.45, about 0.25.
                    double lit = std::clamp((k + 0.25) * 2.0, 0.0, 1.0);
                    value = std::min(1.08, 0.55 + 0.55 * std::pow(std::max(0.0, k), 0.8)) *
                            (1 - light.shade * (1 - lit));
                }
                accR += c.r * c.a * value, accG += c.g * c.a * value, accB += c.b * c.a * value;
                accA += c.a;
            }
            if (accA <= 0) continue;
            double a = accA / samples;
            unsigned char* p = data + (py - py0) * stride + (px - px0) * 4;
            auto byte = [&](double v) {
                // cairo's pixels are premultiplied, so no channel may exceed alpha; the highlight
                // can reach 1.08, hence the clamp to a.
                return static_cast<unsigned char>(std::clamp(v / samples, 0.0, a) * 255.0);
            };
            p[0] = byte(accB);
            p[1] = byte(accG);
            p[2] = byte(accR);
            p[3] = static_cast<unsigned char>(a * 255);
        }
    }
    cairo_surface_mark_dirty(disc.surface());
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1 / scale, 1 / scale);
    // The image holds just the cropped part, so this offset brings the middle of the full disc
    // onto (cx, cy).
    cairo_set_source_surface(cr, disc.surface(), px0 - half, py0 - half);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace assets
