// Bodies: the Sun, planets, moons, comets and rocks, lit from a given side.
#pragma once
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Palette.h"
#include "art/Globe.h"

namespace assets {

// A planet, moon or dwarf planet of the named style (content/art.json "bodies"), lit from
// `lightAngle` (radians, screen angle, y down: 0 is from the right, pi from the left). Styles with a
// surface are drawn as globes seen as viewOf() says; the others in the flat painted look.
void drawBody(cairo_t* cr, double cx, double cy, double r, const std::string& style,
              double lightAngle = M_PI * 0.8, uint64_t seed = 1, double shade = 0.55);
// How far a body reaches from its centre, in radii, across and up: more than 1 where rings stick out.
struct BodyReach {
    double x = 1, y = 1;
};
BodyReach bodyReach(const std::string& style);
// How a globe of the style is seen: north as its tilt says, its equator an ellipse of its ring ratio.
GlobeView viewOf(const BodyStyle& style);
// The ring of a ringed body: back half before the body, front half after it.
void drawRingHalf(cairo_t* cr, double cx, double cy, double r, const BodyStyle& s, bool front);
// The Sun: glowing disc with soft granulation.
void drawSun(cairo_t* cr, double cx, double cy, double r, uint64_t seed = 7, bool withGlow = true);
// The corona round a Sun of radius r: a pearly halo and soft streamers reaching about `reach`
// radii beyond the disc (seen when the disc itself is hidden or very faint).
void drawCorona(cairo_t* cr, double cx, double cy, double r, double reach, uint64_t seed = 58);
// A comet with its tail pointing towards `tailAngle`.
void drawComet(cairo_t* cr, double cx, double cy, double r, double tailAngle, double tailLength);
// A lumpy rock (asteroid or meteoroid).
void drawRock(cairo_t* cr, double cx, double cy, double r, uint64_t seed, const Color& c);
// The Moon seen from the Earth at elongation `elongation` (radians, 0 new, pi full); waxing lit
// on the right. Lit part follows the real terminator of a sphere; the dark part shows earthshine.
void drawMoonPhase(cairo_t* cr, double cx, double cy, double r, double elongation, bool waxing,
                   uint64_t seed = 3);

}  // namespace assets
