// Palette: the book's colours and body styles, read from content/art.json.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Draw.h"

namespace assets {

// How a round body is painted: base gradient, optional bands, spots, ring and atmosphere.
struct BodyStyle {
    Color light, dark;         // lit side and shadow side of the base
    std::vector<Color> bands;  // cloud bands, north to south (gas giants)
    Color spot{0, 0, 0, 0};    // craters, storms or land
    int spots = 0;
    // "earth", "mars" or "bands": drawn as a globe from its surface; empty: the flat painted look.
    std::string surface;
    Color dry{0, 0, 0, 0};            // dry land (the Earth)
    double spotLat = 0, spotLon = 0;  // where a banded body's storm sits (degrees)
    double viewLon = 0;               // the longitude facing the reader on a globe
    double tilt = 0;                  // the north pole's direction in the picture, degrees clockwise from up
    Color atmosphere{0, 0, 0, 0};     // soft rim glow
    Color ring{0, 0, 0, 0};           // ring colour; alpha 0 means no ring
    double ringTilt = 0.28;    // ring (and equator) ellipse height / width: how far the pole leans our way
    double ringScale = 2.1;    // ring outer radius / body radius
    double ringWidth = 1;      // share of the space between the rings' inner and outer edge they fill
    bool cloudSwirls = false;  // white swirl bands (Venus, Earth clouds)
};

// The book's colours and body styles, read from content/art.json.
struct Palette {
    Color skyTop, skyBottom, nebulaA, nebulaB, star, starWarm;
    Color panel, panelEdge, panelInner, panelShade;
    Color text, textOnDark, textSoft, title, markBg, markText, markLine;
    Color bubble, bubbleEdge, button, buttonEdge, buttonOn, buttonText, accent, warning;
    Color sunCore, sunMid, sunEdge, corona;
    std::map<std::string, BodyStyle> bodies;
};

const Palette& palette();
// Loads the palette; throws std::runtime_error naming the missing key.
void loadPalette(const nlohmann::json& art);
const BodyStyle& bodyStyle(const std::string& name);

}  // namespace assets
