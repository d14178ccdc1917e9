// Surfaces: what the bodies drawn as globes look like on their surface, by latitude and longitude.
#pragma once

#include "art/Globe.h"

namespace assets {

struct BodyStyle;

// The Earth: blue oceans, the continents as they are (green, with the dry lands tan), white ice
// over Antarctica, Greenland and the Arctic Ocean.
Color earthSurface(double lat, double lon);
// How much of the spot is land or ice (0 open sea, 1 land), for pictures that colour the two apart;
// and how much of it is ice (on land or on the sea).
double earthLand(double lat, double lon);
double earthIce(double lat, double lon);

// Mars: the rust plains with their dark markings, the white caps at both poles.
Color marsSurface(double lat, double lon);

// A gas or ice giant of the style's colours: cloud bands along its equator, storms at the
// latitudes the style gives (content/art.json "spotLat", "spotLon").
SurfaceColour cloudBands(const BodyStyle& style, unsigned long seed);

}  // namespace assets
