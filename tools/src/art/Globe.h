// Globe: a sphere drawn pixel by pixel from what its surface looks like at each latitude and longitude.
#pragma once
#include <cairo.h>

#include <functional>
#include <utility>
#include <vector>

#include "Draw.h"

namespace assets {

// Which way the globe faces. Angles in degrees.
struct GlobeView {
    double centreLat = 0;  // the surface point at the middle of the disc
    double centreLon = 0;
    double northAngle = 0;  // where the north pole's direction points in the picture, clockwise from up
};

// Colour of the surface at a point (degrees; longitude east positive, -180 to 180); its alpha
// lets the background show through.
using SurfaceColour = std::function<Color(double lat, double lon)>;

// Lighting of a globe: light from `lightAngle` (screen angle, y down: 0 from the right, pi from the
// left), the night side darkened by `shade` (0 none, 1 black).
struct GlobeLight {
    double lightAngle = 3.14159265358979 * 0.8;
    double shade = 0.55;
    bool flat = false;  // maps: even light all over, only a soft darkening at the rim
};

// Draws the globe centred at (cx, cy) with radius r in the current user space; the pixels are
// rendered at the device resolution, so a scaled context stays sharp.
void drawGlobe(cairo_t* cr, double cx, double cy, double r, const GlobeView& view,
               const SurfaceColour& surface, const GlobeLight& light);

// Where a surface point lands on the disc, relative to its centre in units of the radius
// (x right, y down), and whether it faces the viewer.
struct GlobePoint {
    double x = 0, y = 0;
    bool visible = false;
};
GlobePoint projectOnGlobe(const GlobeView& view, double lat, double lon);

// Paths on a globe drawn at (cx, cy) with radius r: the outline of the small circle of
// `radiusDeg` degrees round (lat, lon), and a line through the points (lat, lon) given, both
// left out where they pass behind the globe. Each starts a new path.
void globeCirclePath(cairo_t* cr, double cx, double cy, double r, const GlobeView& view, double lat,
                     double lon, double radiusDeg);
void globeLinePath(cairo_t* cr, double cx, double cy, double r, const GlobeView& view,
                   const std::vector<std::pair<double, double>>& latLon);

}  // namespace assets
