/*
 * Works out which stretches of a text need a reading and what it is. Words from the override table
 * are matched first, and MeCab's morphemes fill the places they leave. Both go through annotate(),
 * which cuts a word into kanji and kana runs, fits the reading to the runs and keeps those with a
 * kanji not in the known set. The spans are byte offsets into the UTF-8 text; they are sorted and
 * then joined where they touch.
 */
#include "Furigana.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "JapaneseAnalyzer.h"
#include "LineBreaks.h"

namespace assets {

namespace {

struct Part {
    bool kanji;
    int start, end;    // bytes in the surface
    std::string kana;  // hiragana, for kana parts
};

// Cuts the surface into alternating runs that cover it without gaps. 食べ物 gives 食 at [0, 3), べ at
// [3, 6) and 物 at [6, 9). Anything that is not kanji, digits and punctuation included, counts as
// kana.
std::vector<Part> partsOf(const std::string& surface) {
    std::vector<Part> parts;
    for (int i = 0; i < static_cast<int>(surface.size());) {
        int len = 0;
        char32_t c = decodeUtf8(surface, i, &len);
        bool kanji = isKanji(c);
        if (parts.empty() || parts.back().kanji != kanji) parts.push_back({kanji, i, i, ""});
        parts.back().end = i + len;
        if (!kanji) parts.back().kana += toHiragana(surface.substr(i, len));
        i += len;
    }
    return parts;
}

// Splits `reading` over the kanji parts so that the kana parts match themselves; the readings of
// the kanji parts in order, or nothing when the surface and the reading do not agree.
std::optional<std::vector<std::string>> alignReading(const std::vector<Part>& parts, size_t index,
                                                     const std::string& reading, size_t pos) {
    if (index == parts.size()) {
        // A split is valid only if it uses up the whole reading.
        if (pos == reading.size()) return std::vector<std::string>{};
        return std::nullopt;
    }
    const Part& p = parts[index];
    if (!p.kanji) {
        // A reading too short for the kana compares as unequal. pos never passes the end of the
        // reading, so compare() cannot throw.
        if (reading.compare(pos, p.kana.size(), p.kana) != 0) return std::nullopt;
        return alignReading(parts, index + 1, reading, pos + p.kana.size());
    }
    // A kanji part reads as at least one kana; try the longest first so that okurigana match.
    for (size_t end = reading.size(); end > pos; --end) {
        // Skips UTF-8 continuation bytes so that a reading is never cut inside a character.
        if (end < reading.size() && (static_cast<unsigned char>(reading[end]) & 0xC0) == 0x80) continue;
        auto rest = alignReading(parts, index + 1, reading, end);
        if (rest) {
            rest->insert(rest->begin(), reading.substr(pos, end - pos));
            return rest;
        }
    }
    return std::nullopt;
}

}  // namespace

bool isKanji(char32_t c) {
    // The two main CJK ideograph blocks and the repetition mark 々, which is read as part of its
    // word.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005;
}

char32_t decodeUtf8(const std::string& text, int offset, int* length) {
    int n = utf8Length(text, offset);
    if (length) *length = n;
    unsigned char c = static_cast<unsigned char>(text[offset]);
    // Keeps the payload bits of the lead byte; each later byte adds six more. E3 81 82 gives 3,
    // then 0xC1, then 0x3042 (あ). The offset must be at the start of a character.
    char32_t code = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int i = 1; i < n; ++i) code = (code << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    return code;
}

Furigana::Furigana(const std::string& grades, const nlohmann::json& overrides) {
    std::istringstream in(grades);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        for (int i = 0; i < static_cast<int>(line.size());) {
            int len = 0;
            char32_t c = decodeUtf8(line, i, &len);
            // Other characters in the list are ignored, so separators between the kanji do no
            // harm.
            if (isKanji(c)) known_.insert(c);
            i += len;
        }
    }
    if (overrides.is_object())
        for (const auto& [word, reading] : overrides.items())
            if (reading.is_string()) overrides_[word] = reading.get<std::string>();
}

void Furigana::annotate(int start, const std::string& surface, const std::string& reading,
                        std::vector<RubySpan>& out) const {
    std::vector<Part> parts = partsOf(surface);
    bool anyKanji = std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.kanji; });
    if (!anyKanji || reading.empty()) return;
    // The kana parts are in hiragana, so the reading must be too before they are compared.
    auto readings = alignReading(parts, 0, toHiragana(reading), 0);
    size_t k = 0;
    for (const Part& p : parts) {
        if (!p.kanji) continue;
        bool hard = false;
        for (int i = p.start; i < p.end;) {
            int len = 0;
            // One unknown kanji marks the whole run, because alignReading gives one reading per
            // run and not per kanji.
            if (!isKnown(decodeUtf8(surface, i, &len))) hard = true;
            i += len;
        }
        std::string r = readings ? (*readings)[k] : "";
        // Advances for known runs as well, or later runs would take the wrong reading.
        ++k;
        if (!hard) continue;
        if (!readings) {
            // The reading does not split over the parts: put the whole word's reading over it.
            out.push_back({start + parts.front().start, start + parts.back().end, toHiragana(reading)});
            return;
        }
        out.push_back({start + p.start, start + p.end, r});
    }
}

std::vector<RubySpan> Furigana::spansFor(const std::string& text) const {
    std::vector<RubySpan> out;
    bool anyKanji = false;
    for (int i = 0; i < static_cast<int>(text.size());) {
        int len = 0;
        if (isKanji(decodeUtf8(text, i, &len))) anyKanji = true;
        i += len;
    }
    // Returning here means that text without kanji never needs the MeCab dictionary.
    if (!anyKanji) return out;
    // Words of the override table first, longest first at each position.
    std::vector<std::pair<int, int>> taken;
    for (int i = 0; i < static_cast<int>(text.size());) {
        const std::pair<const std::string, std::string>* best = nullptr;
        for (const auto& entry : overrides_)
            if (text.compare(i, entry.first.size(), entry.first) == 0 &&
                (!best || entry.first.size() > best->first.size()))
                best = &entry;
        if (best) {
            annotate(i, best->first, best->second, out);
            taken.emplace_back(i, i + static_cast<int>(best->first.size()));
            // Jumps past the matched word, so override words never overlap each other.
            i += static_cast<int>(best->first.size());
        } else {
            i += utf8Length(text, i);
        }
    }
    for (const Morpheme& m : analyzeJapanese(text).morphemes) {
        // Half-open ranges: with [0, 6) taken, a morpheme at [3, 9) is dropped whole and one at
        // [6, 9) is kept.
        bool overlaps = std::any_of(taken.begin(), taken.end(),
                                    [&](const auto& t) { return m.start < t.second && m.end > t.first; });
        if (overlaps) continue;
        annotate(m.start, text.substr(m.start, m.end - m.start), m.reading, out);
    }
    // Override spans were added before the morphemes, and the joining below only looks at the span
    // before.
    std::sort(out.begin(), out.end(), [](const RubySpan& a, const RubySpan& b) { return a.start < b.start; });
    // Readings of neighbouring words join into one (対流層: たいりゅうそう), so that they share the
    // space above the kanji instead of running into each other.
    std::vector<RubySpan> joined;
    for (const RubySpan& span : out) {
        // Kana or a known kanji run between two spans leaves a gap in the bytes and keeps them
        // apart.
        if (!joined.empty() && joined.back().end == span.start) {
            joined.back().end = span.end;
            joined.back().reading += span.reading;
        } else {
            joined.push_back(span);
        }
    }
    return joined;
}

}  // namespace assets
