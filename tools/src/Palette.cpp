/*
 * Reads the colours and body styles from the art JSON into one global palette, which the drawing
 * code then reads through palette and bodyStyle. loadPalette has to run before either is useful:
 * until then the colours are defaults and bodyStyle finds no bodies. The basic colours are
 * required, while most settings of a body may be left out.
 */
#include "Palette.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace assets {

namespace {
Palette gPalette;

Color colorAt(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) throw std::runtime_error(std::string("art.json: missing colour '") + key + "'");
    return hex(j.at(key).get<std::string>());
}

// A missing key gives alpha 0, which stands for a part that is not painted, such as the ring.
Color optionalColor(const nlohmann::json& j, const char* key) {
    return j.contains(key) ? hex(j.at(key).get<std::string>()) : Color{0, 0, 0, 0};
}
}  // namespace

const Palette& palette() {
    return gPalette;
}

void loadPalette(const nlohmann::json& art) {
    const auto& c = art.at("colours");
    // Filled on the side and moved into place at the end, so a missing key throws while the
    // previous palette is still whole.
    Palette p;
    p.skyTop = colorAt(c, "skyTop");
    p.skyBottom = colorAt(c, "skyBottom");
    p.nebulaA = colorAt(c, "nebulaA");
    p.nebulaB = colorAt(c, "nebulaB");
    p.star = colorAt(c, "star");
    p.starWarm = colorAt(c, "starWarm");
    p.panel = colorAt(c, "panel");
    p.panelEdge = colorAt(c, "panelEdge");
    p.panelInner = colorAt(c, "panelInner");
    p.panelShade = colorAt(c, "panelShade");
    p.text = colorAt(c, "text");
    p.textOnDark = colorAt(c, "textOnDark");
    p.textSoft = colorAt(c, "textSoft");
    p.title = colorAt(c, "title");
    p.markBg = colorAt(c, "markBg");
    p.markText = colorAt(c, "markText");
    p.markLine = colorAt(c, "markLine");
    p.bubble = colorAt(c, "bubble");
    p.bubbleEdge = colorAt(c, "bubbleEdge");
    p.button = colorAt(c, "button");
    p.buttonEdge = colorAt(c, "buttonEdge");
    p.buttonOn = colorAt(c, "buttonOn");
    p.buttonText = colorAt(c, "buttonText");
    p.accent = colorAt(c, "accent");
    p.warning = colorAt(c, "warning");
    p.sunCore = colorAt(c, "sunCore");
    p.sunMid = colorAt(c, "sunMid");
    p.sunEdge = colorAt(c, "sunEdge");
    p.corona = colorAt(c, "corona");
    for (const auto& [name, b] : art.at("bodies").items()) {
        BodyStyle s;
        s.light = colorAt(b, "light");
        s.dark = colorAt(b, "dark");
        if (b.contains("bands"))
            for (const auto& band : b.at("bands")) s.bands.push_back(hex(band.get<std::string>()));
        s.spot = optionalColor(b, "spot");
        s.spots = b.value("spots", 0);
        s.surface = b.value("surface", std::string());
        s.dry = optionalColor(b, "dry");
        s.spotLat = b.value("spotLat", 0.0);
        s.spotLon = b.value("spotLon", 0.0);
        s.viewLon = b.value("viewLon", 0.0);
        s.tilt = b.value("tilt", 0.0);
        s.atmosphere = optionalColor(b, "atmosphere");
        s.ring = optionalColor(b, "ring");
        // These fallbacks repeat the defaults in BodyStyle and override them, so a change must be
        // made in both places.
        s.ringTilt = b.value("ringTilt", 0.28);
        s.ringScale = b.value("ringScale", 2.1);
        s.ringWidth = b.value("ringWidth", 1.0);
        s.cloudSwirls = b.value("cloudSwirls", false);
        p.bodies[name] = s;
    }
    gPalette = std::move(p);
}

// The reference points into the global palette's map, so it must not be kept across another
// loadPalette.
const BodyStyle& bodyStyle(const std::string& name) {
    auto it = gPalette.bodies.find(name);
    if (it == gPalette.bodies.end()) throw std::runtime_error("art.json: no body style '" + name + "'");
    return it->second;
}

}  // namespace assets
