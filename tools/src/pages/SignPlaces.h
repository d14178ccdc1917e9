// SignPlaces: the painters of the places the sign boards of pages 23 to 26 are about.
#pragma once
#include <cairo.h>

namespace assets {

// Draws one place centred at (x, y), about 120 px across, in the caller's coordinates (y down).
using PlacePainter = void (*)(cairo_t* c, double x, double y);

// The painter of sign 1 to 5 on page 23 to 26; nullptr outside that range.
PlacePainter placePainter(int page, int sign);

}  // namespace assets
