// Shared access to the generated book: its folder, manifest, text log and decoded pictures.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"

namespace assets_test {

const std::string& outDir();
const std::string& contentDir();
const nlohmann::json& manifest();                            // OUT/manifest.json
const nlohmann::json& textLayout();                          // OUT/text-layout.json
const nlohmann::json& contentText(const std::string& code);  // content/text_<code>.json
const nlohmann::json& layoutData();                          // content/layout.json

// Decodes OUT/<name> through the engine's image loader (cached).
const engine::Image* picture(const std::string& name);
// One frame of a sprite sheet, cut out of the sheet's texture by its rectangle in the property
// list (cached); `sheet` is the property list's name, such as "Images/Scenes/p2/p2_texture.plist".
const engine::Image* frame(const std::string& sheet, const std::string& frameName);
// The sheet that holds a frame, from the manifest ("" when none does).
std::string sheetOf(const std::string& frameName);

// Manifest entries of one kind ("image", "sheet", "frame", "timeline", "sound").
std::vector<nlohmann::json> entriesOfKind(const std::string& kind);

struct Rgba {
    int r, g, b, a;
};
Rgba pixel(const engine::Image& img, int x, int y);
// Colour distance in 0..441 (straight RGB).
double distance(const Rgba& p, int r, int g, int b);
bool parseHex(const std::string& hex, int& r, int& g, int& b);

}  // namespace assets_test
