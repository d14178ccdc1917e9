/*
 * Turns the manifest text into a flat list of assets and writes that list out as JSON. Each asset
 * line passes through two expansions: number ranges first, then the edition placeholder, which
 * gives one entry per language. Every resulting entry goes through add, which merges repeats so
 * that an asset used in several scenes is listed once with all of them. The scene and sheet lines
 * set a context that the lines below them rely on, so the order of lines in the text matters.
 */
#include "Manifest.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace assets {

namespace {

// One result of the range expansion: the name with its ranges replaced, and the values chosen for
// them from left to right.
struct Expanded {
    std::string pattern;
    std::vector<int> numbers;
};

bool isEditionPlaceholder(const std::string& text, size_t at) {
    return text.compare(at, 3, "{L}") == 0 || text.compare(at, 3, "{E}") == 0 ||
           text.compare(at, 3, "{E:") == 0;
}

// Expands every {a..b} range, keeping the edition placeholders.
std::vector<Expanded> expandRanges(const std::string& text) {
    // Edition placeholders also open with a brace, so they are stepped over here and stay in the
    // pattern for withSuffix.
    size_t open = text.find('{');
    while (open != std::string::npos && isEditionPlaceholder(text, open)) open = text.find('{', open + 1);
    // Without a range the text is its own single result, which also ends the recursion.
    if (open == std::string::npos) return {{text, {}}};
    size_t close = text.find('}', open);
    size_t dots = text.find("..", open);
    // Dots beyond the closing brace belong to a later range, so this brace holds none.
    if (close == std::string::npos || dots == std::string::npos || dots > close)
        throw std::runtime_error("bad range in '" + text + "'");
    int lo = std::stoi(text.substr(open + 1, dots - open - 1));
    int hi = std::stoi(text.substr(dots + 2, close - dots - 2));
    std::vector<Expanded> out;
    for (int v = lo; v <= hi; ++v) {
        // The text after the brace is expanded by recursion, so the last range varies fastest:
        // "a{1..2}_{3..4}" gives a1_3, a1_4, a2_3 and a2_4, the first with numbers 1 and 3.
        for (Expanded rest : expandRanges(text.substr(close + 1))) {
            rest.pattern = text.substr(0, open) + std::to_string(v) + rest.pattern;
            // The recursion has already filled in the later values, so this one goes in front to
            // keep them in order.
            rest.numbers.insert(rest.numbers.begin(), v);
            out.push_back(std::move(rest));
        }
    }
    return out;
}

// The edition placeholder of a pattern: {L} gives "_kr", "" and "_jp"; {E} "_kr", "_en" and "_jp";
// {E:a,b,c} the Korean, English and Japanese suffixes a, b and c. npos when there is none.
size_t editionPlaceholder(const std::string& pattern, size_t& length) {
    size_t at = pattern.find("{L}");
    if (at == std::string::npos) at = pattern.find("{E");
    if (at == std::string::npos) return at;
    size_t close = pattern.find('}', at);
    if (close == std::string::npos)
        throw std::runtime_error("unclosed edition placeholder in '" + pattern + "'");
    // Counts both braces, and is set only when a placeholder was found.
    length = close + 1 - at;
    return at;
}

// The pattern must hold a placeholder: parse checks that first, since substr throws when the
// position is npos.
std::string withSuffix(const std::string& pattern, Lang lang) {
    size_t length = 0;
    size_t at = editionPlaceholder(pattern, length);
    std::string placeholder = pattern.substr(at, length);
    std::string suffix = suffixOf(lang);
    // This form differs from {L} only for English, which gets "_en" here and no suffix there.
    if (placeholder == "{E}") {
        suffix = std::string("_") + codeOf(lang);
    } else if (placeholder.compare(0, 3, "{E:") == 0) {
        std::vector<std::string> names(1);
        // Drops the three characters of "{E:" and the closing brace: "{E:a,b,c}" has 9 characters,
        // so the 5 of "a,b,c" remain.
        for (char c : placeholder.substr(3, placeholder.size() - 4)) {
            if (c == ',')
                names.emplace_back();
            else
                names.back() += c;
        }
        // An empty name between commas still counts, so an edition can go without a suffix as long
        // as both commas are there.
        if (names.size() != 3) throw std::runtime_error("'" + pattern + "' names no three editions");
        suffix = names[lang == Lang::Korean ? 0 : lang == Lang::English ? 1 : 2];
    }
    return pattern.substr(0, at) + suffix + pattern.substr(at + length);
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

// The ending is cut off by its length without being checked, so the path has to end in ".plist".
std::string sheetTexturePath(const std::string& plistPath) {
    return plistPath.substr(0, plistPath.size() - std::string(".plist").size()) + ".png";
}

// Entries with the same name and kind are one asset: the first one keeps its other fields and only
// gains the scenes of the later one.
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
    // Both stay in force until the next line of their kind; a new scene does not clear the sheet.
    std::string line, scene, sheet;
    int number = 0;
    static const std::map<std::string, AssetKind> kinds{{"image", AssetKind::Image},
                                                        {"sheet", AssetKind::Sheet},
                                                        {"frame", AssetKind::Frame},
                                                        {"timeline", AssetKind::Timeline},
                                                        {"sound", AssetKind::Sound}};
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that messages give the line's
        // true place in the text.
        ++number;
        std::istringstream words(line);
        std::string word, name, extra;
        if (!(words >> word) || word[0] == '#') continue;
        words >> name;
        // Names cannot contain spaces, and nothing may follow the name, not even a comment.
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
            size_t placeholderLength = 0;
            if (editionPlaceholder(e.pattern, placeholderLength) != std::string::npos) {
                // The entry is refilled for each edition; add takes its own copy, so the earlier
                // ones are not affected. Without a placeholder lang stays unset, and toJson then
                // leaves the language out.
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

// The pointers lead into entries_, so they are good only while this manifest exists. Frames come
// in the order they were first listed, and the sheet path must match exactly.
std::vector<const ManifestEntry*> Manifest::framesOf(const std::string& sheet) const {
    std::vector<const ManifestEntry*> out;
    for (const auto& e : entries_)
        if (e.kind == AssetKind::Frame && e.sheet == sheet) out.push_back(&e);
    return out;
}

nlohmann::json Manifest::toJson() const {
    // Pointers are sorted instead of the entries, which keep their order from the text.
    std::vector<const ManifestEntry*> sorted;
    for (const auto& e : entries_) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const ManifestEntry* a, const ManifestEntry* b) {
        // Only frames have a sheet, so all other assets compare as an empty string and come first,
        // by name; the frames follow, grouped by sheet.
        return std::tie(a->sheet, a->name) < std::tie(b->sheet, b->name);
    });
    nlohmann::json assets = nlohmann::json::array();
    for (const ManifestEntry* e : sorted) {
        nlohmann::json j{{"name", e->name}, {"kind", kindName(e->kind)}, {"scenes", e->scenes}};
        if (e->lang) {
            j["language"] = codeOf(*e->lang);
            j["editionOf"] = e->pattern;  // the name with its edition placeholder, shared by the three
        }
        if (e->kind == AssetKind::Frame) j["sheet"] = e->sheet;
        if (e->kind == AssetKind::Sheet) j["texture"] = sheetTexturePath(e->name);
        if (e->writtenLater()) j["writtenBy"] = "next stage (timelines and sounds)";
        assets.push_back(std::move(j));
    }
    return {{"format", 1}, {"assets", assets}};
}

}  // namespace assets
