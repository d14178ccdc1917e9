// SurfaceRaster: a map of a body's surface painted once with cairo and read back by latitude and longitude.
#pragma once
#include <cairo.h>

#include <functional>
#include <vector>

#include "Draw.h"

namespace assets {

struct LonLat {
    double lon, lat;
};

class SurfaceRaster {
  public:
    // `paint` draws in map units: x = longitude (-180 to 180), y = latitude (90 at the top, -90 at
    // the bottom), onto a map `width` pixels wide and half as tall.
    SurfaceRaster(int width, const std::function<void(cairo_t*)>& paint);
    Color at(double lat, double lon) const;  // bilinear, wrapping in longitude

  private:
    int w_, h_;
    std::vector<Color> pixels_;
};

// Fills an outline given in (lon, lat) on a map painted by SurfaceRaster, once where it lies and
// once shifted by a full turn, so outlines that cross the 180th meridian come out whole.
void fillOutline(cairo_t* cr, const std::vector<LonLat>& outline, const Color& colour);
// An oval region centred at (lon, lat) with half-widths in degrees of longitude and latitude.
void fillOval(cairo_t* cr, double lon, double lat, double halfLon, double halfLat, const Color& colour);

}  // namespace assets
