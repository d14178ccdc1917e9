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
    std::vector<Color> bands;  // horizontal stripes, top to bottom (gas giants)
    Color spot{0, 0, 0, 0};    // craters, storms or continents
    int spots = 0;
    bool continents = false;       // blobs of land over an ocean (the Earth)
    Color atmosphere{0, 0, 0, 0};  // soft rim glow
    Color ring{0, 0, 0, 0};        // ring colour; alpha 0 means no ring
    double ringTilt = 0.28;        // ring ellipse height / width
    double ringScale = 2.1;        // ring outer radius / body radius
    bool cloudSwirls = false;      // white swirl bands (Venus, Earth clouds)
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
