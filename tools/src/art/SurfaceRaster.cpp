/*
 * Paints a longitude and latitude map into an image once, copies its pixels out as plain colours,
 * and answers lookups from that copy by blending four neighbours. The constructor's transform and
 * at() must agree on where a degree lies: longitude -180 at the left edge, latitude 90 at the top.
 * The fill helpers suit the paint callback, where one unit is one degree.
 */
#include "art/SurfaceRaster.h"

#include <algorithm>
#include <cmath>

#include "Image.h"

namespace assets {

SurfaceRaster::SurfaceRaster(int width, const std::function<void(cairo_t*)>& paint)
    : w_(std::max(4, width)), h_(std::max(2, width / 2)) {
    Image map(w_, h_);
    {
        CairoPtr cr = map.context();
        // Map units: longitude across, latitude up.
        cairo_scale(cr.get(), w_ / 360.0, h_ / 180.0);
        cairo_translate(cr.get(), 180, 90);
        cairo_scale(cr.get(), 1, -1);
        paint(cr.get());
    }
    cairo_surface_flush(map.surface());
    const unsigned char* data = cairo_image_surface_get_data(map.surface());
    const int stride = cairo_image_surface_get_stride(map.surface());
    pixels_.resize(static_cast<size_t>(w_) * h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const unsigned char* p = data + y * stride + x * 4;
            double a = p[3] / 255.0;
            // Un-premultiply; a transparent spot reads as transparent black.
            pixels_[static_cast<size_t>(y) * w_ + x] =
                a > 0 ? Color{p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a, a} : Color{0, 0, 0, 0};
        }
}

Color SurfaceRaster::at(double lat, double lon) const {
    // The half pixel puts the samples at pixel centres. On a map 1024 wide, longitude -180 gives
    // fx = -0.5, so columns 1023 and 0 are mixed evenly across the seam.
    double fx = (lon + 180) / 360.0 * w_ - 0.5, fy = (90 - lat) / 180.0 * h_ - 0.5;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    auto px = [&](int x, int y) -> const Color& {
        x = ((x % w_) + w_) % w_;
        y = std::clamp(y, 0, h_ - 1);
        return pixels_[static_cast<size_t>(y) * w_ + x];
    };
    Color top = px(x0, y0).mix(px(x0 + 1, y0), tx), bottom = px(x0, y0 + 1).mix(px(x0 + 1, y0 + 1), tx);
    return top.mix(bottom, ty);
}

void fillOutline(cairo_t* cr, const std::vector<LonLat>& outline, const Color& colour) {
    if (outline.size() < 3) return;
    // For an outline from 170 to 190, the copy shifted by -360 paints the part beyond 180 at -180
    // to -170.
    for (double shift : {0.0, -360.0, 360.0}) {
        cairo_new_path(cr);
        for (const LonLat& p : outline) cairo_line_to(cr, p.lon + shift, p.lat);
        cairo_close_path(cr);
        setColor(cr, colour);
        cairo_fill(cr);
    }
}

void fillOval(cairo_t* cr, double lon, double lat, double halfLon, double halfLat, const Color& colour) {
    for (double shift : {0.0, -360.0, 360.0}) {
        ellipsePath(cr, lon + shift, lat, halfLon, halfLat);
        setColor(cr, colour);
        cairo_fill(cr);
    }
}

}  // namespace assets
