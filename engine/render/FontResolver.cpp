/*
 * Turns a font name and a text into an installed font file by asking fontconfig for its best match
 * and then checking that match's character set against the text. The named font is tried first; if
 * it lacks characters, earlier fallbacks for the same name and language are tried, and only then
 * is fontconfig queried again with the needed characters added. Both outcomes, failures included,
 * stay in two maps for the rest of the run. One mutex guards the maps and is held through the
 * whole lookup, fontconfig calls included.
 */
#include "engine/render/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace engine {
namespace {

// The comparison is exact and case-sensitive, so "consolas" gets no monospace hint in match().
bool isMonospaceName(const std::string& name) {
    static const std::set<std::string> names = {"Consolas", "Courier New",    "Courier",    "Menlo",
                                                "Monaco",   "Lucida Console", "Andale Mono"};
    return names.count(name) > 0;
}

// The charset is kept next to the face so that covers() can test new text without another
// fontconfig query.
struct Resolved {
    FontFace face;
    FcCharSet* charset = nullptr;    // owned; kept for the life of the program
    const char* language = nullptr;  // the language asked for, if any
};

// Picks the best match for the name, optionally requiring characters and a language.
std::optional<Resolved> match(const std::string& name, const std::u32string* chars, const char* lang) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // The generic family is added after the requested one, so an installed font of that name is
    // still preferred and "monospace" only steers the substitute.
    if (isMonospaceName(name)) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    }
    if (chars) {
        FcCharSet* set = FcCharSetCreate();
        for (char32_t c : *chars) FcCharSetAddChar(set, c);
        // The pattern keeps its own reference to the set, which is why the local one can be
        // released right after; the language set below works the same way.
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        FcCharSetDestroy(set);
    }
    if (lang) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch: the first applies the configuration's
    // aliases and rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;

    Resolved r;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
        FcPatternDestroy(found);
        return std::nullopt;
    }
    // The string belongs to the found pattern, so it is copied into the face before that pattern
    // is destroyed.
    r.face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &r.face.index);
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
        r.face.family = reinterpret_cast<const char*>(family);
    r.language = lang;
    if (FcPatternGetCharSet(found, FC_CHARSET, 0, &charset) == FcResultMatch)
        r.charset = FcCharSetCopy(charset);
    // By now the charset has a reference of its own, taken by FcCharSetCopy, and outlives the
    // pattern; releaseFontconfig() drops that reference.
    FcPatternDestroy(found);
    return r;
}

// A font whose charset is unknown covers nothing, not even empty text. With a charset, empty text
// is covered, and control characters below 0x20 are ignored.
bool covers(const Resolved& r, const std::u32string& chars) {
    if (!r.charset) return false;
    for (char32_t c : chars)
        if (c >= 0x20 && !FcCharSetHasChar(r.charset, c)) return false;
    return true;
}

// The language that picks the right regional glyphs of a CJK font, from the text's script.
const char* languageOf(const std::u32string& chars) {
    // Kana or hangul decides at once, but a Han character is only remembered, because Japanese
    // text may start with Han and show kana later: Han, Han, kana gives "ja", while Han alone
    // gives "zh-cn".
    bool han = false;
    for (char32_t c : chars) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return "ja";  // kana
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
            return "ko";
        if (c >= 0x4E00 && c <= 0x9FFF) han = true;
    }
    return han ? "zh-cn" : nullptr;
}

std::mutex cacheMutex;
// Never destroyed (released at exit by releaseFontconfig).
auto& primaries = *new std::map<std::string, std::optional<Resolved>>();
// Keyed by font name and the sorted, distinct characters of the text.
auto& fallbacks = *new std::map<std::pair<std::string, std::u32string>, std::optional<Resolved>>();

// At exit: drops the cached charsets, then hands fontconfig's own allocations back (leak
// checkers look at exit, and FcFini insists that nothing still holds its caches).
void releaseFontconfig() {
    std::lock_guard lock(cacheMutex);
    for (auto& [name, r] : primaries)
        if (r && r->charset) FcCharSetDestroy(r->charset);
    for (auto& [key, r] : fallbacks)
        if (r && r->charset) FcCharSetDestroy(r->charset);
    primaries.clear();
    fallbacks.clear();
    FcFini();
}

}  // namespace

// Each pass consumes either one whole sequence or, on an error, a single byte, so decoding resumes
// at the next byte and a valid character after a broken one survives.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For E2
        // 82 AC, extra is 2 and the lead gives 2; adding 6 bits twice gives 0x82, then 0x20AC.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::optional<FontFace> resolveSystemFont(const std::string& fontName, const std::string& utf8Text) {
    std::lock_guard lock(cacheMutex);
    // Runs once, under the lock; a failed FcInit is remembered, and every later call then returns
    // nothing.
    static bool initialised = [] {
        if (!FcInit()) return false;
        std::atexit(releaseFontconfig);
        return true;
    }();
    if (!initialised) return std::nullopt;

    std::u32string chars;
    for (char32_t c : decodeUtf8(utf8Text))
        if (c >= 0x20) chars.push_back(c);
    auto primary = primaries.find(fontName);
    if (primary == primaries.end())
        primary = primaries.emplace(fontName, match(fontName, nullptr, nullptr)).first;
    // The face's coversText is still its default, true, which the check has just confirmed.
    if (primary->second && covers(*primary->second, chars)) return primary->second->face;

    // A fallback found for earlier text often covers this text too (a status line whose digits
    // change): reuse it before asking fontconfig again, if it was chosen for the same language.
    const char* language = languageOf(chars);
    // Languages are compared as pointers, which works because each one is null or a literal
    // returned by languageOf().
    for (const auto& [cachedKey, resolved] : fallbacks)
        if (cachedKey.first == fontName && resolved && resolved->language == language &&
            covers(*resolved, chars))
            return resolved->face;

    // Order and repeats do not affect coverage, so "banana" and "nab" share the key "abn" and one
    // query.
    std::u32string key(chars);
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    auto fallback = fallbacks.find({fontName, key});
    if (fallback == fallbacks.end())
        fallback = fallbacks.emplace(std::make_pair(fontName, key), match(fontName, &key, language)).first;
    if (fallback->second) {
        FontFace face = fallback->second->face;
        // A best match may still lack some characters, so coverage is measured again here and not
        // assumed from the query.
        face.coversText = covers(*fallback->second, chars);
        return face;
    }
    // Even the query with characters found nothing, so the named font is used and marked as
    // incomplete.
    if (primary->second) {
        FontFace face = primary->second->face;
        face.coversText = false;
        return face;
    }
    return std::nullopt;
}

}  // namespace engine
