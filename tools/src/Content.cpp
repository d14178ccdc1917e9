/*
 * Reads the book's words and layout data into one shared Content object and answers lookups by
 * language and key. Content::load must run first; until then every text lookup throws because no
 * key is found. The lookups return references into the shared object or build strings from it.
 */
#include "Content.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Palette.h"

namespace assets {

namespace {
Content gContent;
// Lang values index texts_, which has three places, so they must stay within 0 to 2.
int slot(Lang lang) {
    return static_cast<int>(lang);
}
}  // namespace

nlohmann::json readJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // Puts the path in front, as the parser's own message doesn't name the file.
        throw std::runtime_error(path + ": " + e.what());
    }
}

// Everything is gathered in a local object and moved over at the end, so a file that fails to load
// leaves the earlier content in place.
void Content::load(const std::string& dir) {
    Content c;
    for (Lang lang : kAllLangs) c.texts_[slot(lang)] = readJsonFile(dir + "/text_" + codeOf(lang) + ".json");
    c.art_ = readJsonFile(dir + "/art.json");
    c.layout_ = readJsonFile(dir + "/layout.json");
    std::ifstream grades(dir + "/kanji_early_grades.txt");
    if (!grades) throw std::runtime_error("cannot read " + dir + "/kanji_early_grades.txt");
    std::string list((std::istreambuf_iterator<char>(grades)), std::istreambuf_iterator<char>());
    const nlohmann::json japanese = readJsonFile(dir + "/japanese_words.json");
    // Both parts of the Japanese word file are optional; a missing one counts as empty.
    c.furigana_ = Furigana(list, japanese.value("readings", nlohmann::json::object()));
    for (const auto& w : japanese.value("wholeWords", nlohmann::json::array()))
        if (w.is_string()) c.japaneseWholeWords_.push_back(w.get<std::string>());
    // Must come before the move, which empties c.art_.
    loadPalette(c.art_);
    gContent = std::move(c);
}

const Content& Content::get() {
    return gContent;
}

const nlohmann::json& Content::texts(Lang lang) const {
    return texts_[slot(lang)];
}

bool Content::hasText(Lang lang, const std::string& key) const {
    return texts(lang).contains(key);
}

const nlohmann::json& Content::text(Lang lang, const std::string& key) const {
    const auto& t = texts(lang);
    auto it = t.find(key);
    if (it == t.end())
        throw std::runtime_error(std::string("text_") + codeOf(lang) + ".json: no entry '" + key + "'");
    return *it;
}

// An array is joined with newlines: ["a", "b"] gives "a\nb". Empty strings at its start add no
// line, since the newline is put in only once there is text.
std::string Content::str(Lang lang, const std::string& key) const {
    const auto& j = text(lang, key);
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        std::string joined;
        for (const auto& part : j) joined += (joined.empty() ? "" : "\n") + part.get<std::string>();
        return joined;
    }
    throw std::runtime_error(std::string("text_") + codeOf(lang) + ".json: '" + key + "' is not text");
}

// Joins arrays as the other overload does. A field of some other type than string or array makes
// the JSON library throw.
std::string Content::str(Lang lang, const std::string& key, const std::string& field) const {
    const auto& j = text(lang, key);
    if (!j.is_object() || !j.contains(field))
        throw std::runtime_error(std::string("text_") + codeOf(lang) + ".json: '" + key + "' lacks '" +
                                 field + "'");
    const auto& f = j.at(field);
    if (f.is_array()) {
        std::string joined;
        for (const auto& part : f) joined += (joined.empty() ? "" : "\n") + part.get<std::string>();
        return joined;
    }
    return f.get<std::string>();
}

// With no field named, the entry itself is used. A plain string gives one element, even if it
// contains newlines.
std::vector<std::string> Content::lines(Lang lang, const std::string& key, const std::string& field) const {
    const nlohmann::json* j = &text(lang, key);
    if (!field.empty()) {
        if (!j->is_object() || !j->contains(field))
            throw std::runtime_error(std::string("text_") + codeOf(lang) + ".json: '" + key + "' lacks '" +
                                     field + "'");
        j = &j->at(field);
    }
    std::vector<std::string> out;
    if (j->is_string())
        out.push_back(j->get<std::string>());
    else
        for (const auto& part : *j) out.push_back(part.get<std::string>());
    return out;
}

}  // namespace assets
