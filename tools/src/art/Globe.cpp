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

double deviceScale(cairo_t* cr) {
    double ax = 1, ay = 0, bx = 0, by = 1;
    cairo_user_to_device_distance(cr, &ax, &ay);
    cairo_user_to_device_distance(cr, &bx, &by);
    return std::max(0.05, std::sqrt(std::abs(ax * by - ay * bx)));
}

}  // namespace

GlobePoint projectOnGlobe(const GlobeView& view, double lat, double lon) {
    const Frame f(view);
    double cl = std::cos(lat * kDeg), dl = (lon - f.lon0) * kDeg;
    double x = cl * std::sin(dl), y = std::sin(lat * kDeg), z = cl * std::cos(dl);
    double yv = y * f.cosLat0 - z * f.sinLat0, zv = y * f.sinLat0 + z * f.cosLat0;
    // Up on the globe is -y on screen; then the turn of the north direction, clockwise.
    double sx = x * f.cosNorth + yv * f.sinNorth, sy = x * f.sinNorth - yv * f.cosNorth;
    return {sx, sy, zv > 0};
}

void drawGlobe(cairo_t* cr, double cx, double cy, double r, const GlobeView& view,
               const SurfaceColour& surface, const GlobeLight& light) {
    if (r <= 0 || !surface) return;
    const double scale = deviceScale(cr);
    const double rd = r * scale;  // radius in device pixels
    const int size = static_cast<int>(std::ceil(2 * rd)) + 2;
    Image disc(size, size);
    cairo_surface_flush(disc.surface());
    unsigned char* data = cairo_image_surface_get_data(disc.surface());
    const int stride = cairo_image_surface_get_stride(disc.surface());
    const Frame f(view);
    double lx = std::cos(light.lightAngle), ly = std::sin(light.lightAngle), lz = 0.3;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ln, ly /= ln, lz /= ln;
    const double half = size / 2.0;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double accR = 0, accG = 0, accB = 0, accA = 0;
            for (int s = 0; s < 4; ++s) {
                double sx = (px + 0.25 + 0.5 * (s % 2) - half) / rd,
                       sy = (py + 0.25 + 0.5 * (s / 2) - half) / rd;
                double d2 = sx * sx + sy * sy;
                if (d2 > 1) continue;
                double zs = std::sqrt(1 - d2);
                // Back from the screen to the globe's own axes.
                double x = sx * f.cosNorth + sy * f.sinNorth, yv = sx * f.sinNorth - sy * f.cosNorth;
                double y = yv * f.cosLat0 + zs * f.sinLat0, z = -yv * f.sinLat0 + zs * f.cosLat0;
                double lat = std::asin(std::clamp(y, -1.0, 1.0)) / kDeg;
                double lon = f.lon0 + std::atan2(x, z) / kDeg;
                if (lon > 180) lon -= 360;
                if (lon < -180) lon += 360;
                Color c = surface(lat, lon);
                double value;
                if (light.flat) {
                    value = 0.86 + 0.14 * zs;
                } else {
                    // A broad highlight towards the light and a soft terminator.
                    double k = sx * lx + sy * ly + zs * lz;
                    double lit = std::clamp((k + 0.25) * 2.0, 0.0, 1.0);
                    value = std::min(1.08, 0.55 + 0.55 * std::pow(std::max(0.0, k), 0.8)) *
                            (1 - light.shade * (1 - lit));
                }
                accR += c.r * c.a * value, accG += c.g * c.a * value, accB += c.b * c.a * value;
                accA += c.a;
            }
            if (accA <= 0) continue;
            double a = accA / 4.0;
            unsigned char* p = data + py * stride + px * 4;
            auto byte = [&](double v) {
                return static_cast<unsigned char>(std::clamp(v / 4.0, 0.0, a) * 255.0);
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
    cairo_set_source_surface(cr, disc.surface(), -half, -half);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace assets
