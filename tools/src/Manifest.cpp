#include "Manifest.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace assets {

namespace {

struct Expanded {
    std::string pattern;
    std::vector<int> numbers;
};

// Expands every {a..b} range, keeping {L}.
std::vector<Expanded> expandRanges(const std::string& text) {
    size_t open = text.find('{');
    while (open != std::string::npos && text.compare(open, 3, "{L}") == 0) open = text.find('{', open + 1);
    if (open == std::string::npos) return {{text, {}}};
    size_t close = text.find('}', open);
    size_t dots = text.find("..", open);
    if (close == std::string::npos || dots == std::string::npos || dots > close)
        throw std::runtime_error("bad range in '" + text + "'");
    int lo = std::stoi(text.substr(open + 1, dots - open - 1));
    int hi = std::stoi(text.substr(dots + 2, close - dots - 2));
    std::vector<Expanded> out;
    for (int v = lo; v <= hi; ++v) {
        for (Expanded rest : expandRanges(text.substr(close + 1))) {
            rest.pattern = text.substr(0, open) + std::to_string(v) + rest.pattern;
            rest.numbers.insert(rest.numbers.begin(), v);
            out.push_back(std::move(rest));
        }
    }
    return out;
}

std::string withSuffix(const std::string& pattern, Lang lang) {
    std::string out = pattern;
    size_t at = out.find("{L}");
    out.replace(at, 3, suffixOf(lang));
    return out;
}

}  // namespace

const char* kindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Image:
            return "image";
        case AssetKind::Sheet:
            return "sheet";
        case AssetKind::Frame:
            return "frame";
        case AssetKind::Timeline:
            return "timeline";
        default:
            return "sound";
    }
}

std::string sheetTexturePath(const std::string& plistPath) {
    return plistPath.substr(0, plistPath.size() - std::string(".plist").size()) + ".png";
}

void Manifest::add(ManifestEntry entry) {
    for (auto& existing : entries_) {
        if (existing.name == entry.name && existing.kind == entry.kind) {
            existing.scenes.insert(entry.scenes.begin(), entry.scenes.end());
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

Manifest Manifest::parse(const std::string& text) {
    Manifest m;
    std::istringstream in(text);
    std::string line, scene, sheet;
    int number = 0;
    static const std::map<std::string, AssetKind> kinds{{"image", AssetKind::Image},
                                                        {"sheet", AssetKind::Sheet},
                                                        {"frame", AssetKind::Frame},
                                                        {"timeline", AssetKind::Timeline},
                                                        {"sound", AssetKind::Sound}};
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string word, name, extra;
        if (!(words >> word) || word[0] == '#') continue;
        words >> name;
        if (name.empty() || (words >> extra))
            throw std::runtime_error("manifest line " + std::to_string(number) +
                                     ": expected '<kind> <name>'");
        if (word == "scene") {
            scene = name;
            continue;
        }
        auto kind = kinds.find(word);
        if (kind == kinds.end())
            throw std::runtime_error("manifest line " + std::to_string(number) + ": unknown kind '" + word +
                                     "'");
        if (scene.empty())
            throw std::runtime_error("manifest line " + std::to_string(number) + ": no scene yet");
        if (kind->second == AssetKind::Sheet) sheet = name;
        if (kind->second == AssetKind::Frame && sheet.empty())
            throw std::runtime_error("manifest line " + std::to_string(number) + ": frame outside a sheet");
        for (const Expanded& e : expandRanges(name)) {
            ManifestEntry entry;
            entry.pattern = e.pattern;
            entry.numbers = e.numbers;
            entry.kind = kind->second;
            entry.scenes = {scene};
            if (entry.kind == AssetKind::Frame) entry.sheet = sheet;
            if (e.pattern.find("{L}") != std::string::npos) {
                for (Lang lang : kAllLangs) {
                    entry.name = withSuffix(e.pattern, lang);
                    entry.lang = lang;
                    m.add(entry);
                }
            } else {
                entry.name = e.pattern;
                m.add(entry);
            }
        }
    }
    return m;
}

Manifest Manifest::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream buf;
    buf << in.rdbuf();
    return parse(buf.str());
}

std::vector<const ManifestEntry*> Manifest::framesOf(const std::string& sheet) const {
    std::vector<const ManifestEntry*> out;
    for (const auto& e : entries_)
        if (e.kind == AssetKind::Frame && e.sheet == sheet) out.push_back(&e);
    return out;
}

nlohmann::json Manifest::toJson() const {
    std::vector<const ManifestEntry*> sorted;
    for (const auto& e : entries_) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const ManifestEntry* a, const ManifestEntry* b) {
        return std::tie(a->sheet, a->name) < std::tie(b->sheet, b->name);
    });
    nlohmann::json assets = nlohmann::json::array();
    for (const ManifestEntry* e : sorted) {
        nlohmann::json j{{"name", e->name}, {"kind", kindName(e->kind)}, {"scenes", e->scenes}};
        if (e->lang) j["language"] = codeOf(*e->lang);
        if (e->kind == AssetKind::Frame) j["sheet"] = e->sheet;
        if (e->kind == AssetKind::Sheet) j["texture"] = sheetTexturePath(e->name);
        if (e->writtenLater()) j["writtenBy"] = "next stage (timelines and sounds)";
        assets.push_back(std::move(j));
    }
    return {{"format", 1}, {"assets", assets}};
}

}  // namespace assets
