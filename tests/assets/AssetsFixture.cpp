/*
 * Gives tests the generated output and the content sources as parsed JSON, decoded pictures and
 * single pixels. Everything loaded is kept in function-local statics until the process ends, so
 * callers get references and pointers that they don't own. To cut out a frame, its sheet name is
 * looked up in the manifest, the rectangle is read from that property list and the pixels are
 * copied from the texture picture() decodes. The map caches take no lock, so their callers must
 * stay on one thread.
 */
#include "AssetsFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace assets_test {

namespace {
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path + " (was the assets target built?)");
    return nlohmann::json::parse(in);
}
}  // namespace

const std::string& outDir() {
    static const std::string dir = ASTRELLE_ASSETS_OUT;
    return dir;
}

const std::string& contentDir() {
    static const std::string dir = ASTRELLE_CONTENT_DIR;
    return dir;
}

const nlohmann::json& manifest() {
    // If readJson throws, the static stays uninitialised and the next call tries again.
    static const nlohmann::json j = readJson(outDir() + "/manifest.json");
    return j;
}

const nlohmann::json& textLayout() {
    static const nlohmann::json j = readJson(outDir() + "/text-layout.json");
    return j;
}

const nlohmann::json& contentText(const std::string& code) {
    static std::map<std::string, nlohmann::json> cache;
    auto it = cache.find(code);
    // The file is parsed before emplace runs, so a failed read leaves no entry behind. Map nodes
    // don't move, so references handed out earlier stay valid.
    if (it == cache.end()) it = cache.emplace(code, readJson(contentDir() + "/text_" + code + ".json")).first;
    return it->second;
}

const nlohmann::json& layoutData() {
    static const nlohmann::json j = readJson(contentDir() + "/layout.json");
    return j;
}

const engine::Image* picture(const std::string& name) {
    static std::map<std::string, std::optional<engine::Image>> cache;
    auto it = cache.find(name);
    // A failed load is stored as an empty optional, so it yields null on later calls without
    // another try.
    if (it == cache.end()) it = cache.emplace(name, engine::Image::load(outDir() + "/" + name)).first;
    return it->second ? &*it->second : nullptr;
}

const engine::Image* frame(const std::string& sheet, const std::string& frameName) {
    static std::map<std::string, std::optional<engine::Image>> cache;
    const std::string key = sheet + "#" + frameName;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second ? &*it->second : nullptr;
    std::optional<engine::Image> cut;
    std::ifstream in(outDir() + "/" + sheet);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = xml.find("<key>" + frameName + "</key>");
    int x = 0, y = 0, w = 0, h = 0;
    const engine::Image* atlas = picture(sheet.substr(0, sheet.rfind('.')) + ".png");
    // The tests run in order: the key must be found before the search for its rectangle starts
    // there. Adding 8 skips "<string>", so "{{10,20},{30,40}}" gives x 10, y 20, w 30, h 40. A
    // missing file leaves xml empty and ends in a cached null.
    if (atlas && at != std::string::npos && (at = xml.find("<string>{{", at)) != std::string::npos &&
        std::sscanf(xml.c_str() + at + 8, "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4 && w > 0 && h > 0 &&
        x + w <= atlas->width && y + h <= atlas->height) {
        cut.emplace(w, h);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) std::copy_n(atlas->at(x + xx, y + yy), 4, cut->at(xx, yy));
    }
    it = cache.emplace(key, std::move(cut)).first;
    return it->second ? &*it->second : nullptr;
}

std::string sheetOf(const std::string& frameName) {
    // The kind is checked first, so name and sheet are only required of frame entries.
    for (const auto& e : manifest().at("assets"))
        if (e.at("kind") == "frame" && e.at("name") == frameName) return e.at("sheet");
    return "";
}

std::vector<nlohmann::json> entriesOfKind(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& e : manifest().at("assets"))
        if (e.at("kind") == kind) out.push_back(e);
    return out;
}

Rgba pixel(const engine::Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

double distance(const Rgba& p, int r, int g, int b) {
    return std::sqrt(double((p.r - r) * (p.r - r) + (p.g - g) * (p.g - g) + (p.b - b) * (p.b - b)));
}

// "#ff8000" gives 255, 128, 0, and characters after the seventh are ignored. On false the outputs
// are left untouched.
bool parseHex(const std::string& hex, int& r, int& g, int& b) {
    if (hex.size() < 7 || hex[0] != '#') return false;
    r = std::stoi(hex.substr(1, 2), nullptr, 16);
    g = std::stoi(hex.substr(3, 2), nullptr, 16);
    b = std::stoi(hex.substr(5, 2), nullptr, 16);
    return true;
}

}  // namespace assets_test
