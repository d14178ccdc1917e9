/*
 * Builds the text the voice speaks for one drawn text and records which range of it belongs to
 * which word. speechFor walks the layout's words in order: a Japanese word is put together by
 * japanesePhrase from the book's readings and the analysis, a word of another language is taken as
 * drawn. spellOut then rewrites the written forms, and only after that is the token measured, so
 * the ranges fit what is spoken. A Japanese token that still holds a kanji ends the whole text
 * with an exception.
 */
#include "SpeechText.h"

#include <stdexcept>
#include <utility>

#include "Content.h"
#include "JapaneseAnalyzer.h"

namespace narration {

namespace {

using assets::Lang;

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "°C" has three bytes but
// counts 2. Word ranges use this unit because the voice's events are matched to them by code
// point.
int codePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not itself replaced; `from`
    // must not be empty.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Written forms the voice would spell out or skip, in the words of each edition.
void spellOut(Lang lang, std::string& token) {
    static const std::pair<const char*, const char*> kEnglish[] = {{"°C", "degrees Celsius"},
                                                                   {"km", "kilometres"}};
    static const std::pair<const char*, const char*> kKorean[] = {{"°C", "도"}, {"km", "킬로미터"}};
    // Brackets become nothing, so a token of brackets alone ends up empty and gets an empty range.
    static const std::pair<const char*, const char*> kJapanese[] = {
        {"°C", "ド"}, {"km", "キロメートル"}, {"ヲ", "オ"}, {"「", ""}, {"」", ""}, {"（", ""}, {"）", ""}};
    auto apply = [&](const auto& table) {
        for (const auto& [from, to] : table) replaceAll(token, from, to);
    };
    if (lang == Lang::English) apply(kEnglish);
    if (lang == Lang::Korean) apply(kKorean);
    if (lang == Lang::Japanese) apply(kJapanese);
}

// "1" before a counter that begins with k, s, t or h is said with a small tsu (いっしゅう, いっぽん).
std::string joinOne(const std::string& counter) {
    static const std::pair<const char*, const char*> kHToP[] = {
        {"ハ", "パ"}, {"ヒ", "ピ"}, {"フ", "プ"}, {"ヘ", "ペ"}, {"ホ", "ポ"}};
    // Tried before the plain doubling because the first kana changes too: "ホン" gives "イッポン", while
    // "カイ" gives "イッカイ" and "マイ" matches neither list and stays "1マイ".
    for (const auto& [h, p] : kHToP)
        if (counter.rfind(h, 0) == 0) return "イッ" + std::string(p) + counter.substr(std::string(h).size());
    static const char* kDoubling[] = {"カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス",
                                      "セ", "ソ", "タ", "チ", "ツ", "テ", "ト"};
    for (const char* k : kDoubling)
        if (counter.rfind(k, 0) == 0) return "イッ" + counter;
    return "1" + counter;
}

// The book's own reading of a word that begins at `at` (content/japanese_words.json), or none.
const std::pair<const std::string, std::string>* bookReadingAt(const std::string& plain, int at, int end) {
    // The first entry that fits wins, not the longest; one that would run past `end` is passed
    // over, so a reading stays inside its drawn word.
    for (const auto& entry : assets::Content::get().furigana().overrides())
        if (at + static_cast<int>(entry.first.size()) <= end &&
            plain.compare(at, entry.first.size(), entry.first) == 0)
            return &entry;
    return nullptr;
}

std::string japanesePhrase(const std::string& plain, const assets::DrawnWord& word) {
    // The whole text is analysed, not the word alone, so that the readings come from the context;
    // offsets here are bytes of `plain`.
    const assets::JapaneseAnalysis& analysis = assets::analyzeJapanese(plain);
    std::string out;
    const assets::Morpheme* previous = nullptr;
    int skipTo = 0;  // the end of a word read by the book's table
    for (const assets::Morpheme& m : analysis.morphemes) {
        if (m.end <= word.start || m.start >= word.end || m.start < skipTo) continue;
        // The book's reading goes before MeCab's, but is looked up only where a morpheme starts. A
        // six-byte entry at 12 sets skipTo to 18, which drops the morphemes starting before 18.
        if (const auto* reading = bookReadingAt(plain, m.start, word.end)) {
            out += reading->second;
            skipTo = m.start + static_cast<int>(reading->first.size());
            previous = &m;
            continue;
        }
        const std::string surface = plain.substr(m.start, m.end - m.start);
        std::string spoken = !m.pronunciation.empty() ? m.pronunciation : surface;
        // Joins a lone "1" to the suffix (接尾) after it. The output must also still end in the
        // digit, since that is what is taken back: "1" then "ホン" becomes "イッポン", and joinOne puts
        // the digit back when nothing doubles.
        if (previous && m.detail == "接尾" && !m.pronunciation.empty() &&
            plain.substr(previous->start, previous->end - previous->start) == "1" && out.size() >= 1 &&
            out.back() == '1') {
            out.pop_back();
            spoken = joinOne(spoken);
        }
        out += spoken;
        previous = &m;
    }
    return out;
}

// Whether a kanji is left (CJK ideographs U+4E00 to U+9FFF and U+3400 to U+4DBF): the voice would
// read it as "Chinese letter".
bool holdsKanji(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xF0) != 0xE0 || i + 2 >= s.size()) continue;
        // Joins the payload bits of a three-byte character: 本 is E6 9C AC, giving 0x6000 + 0x700 +
        // 0x2C = U+672C, a kanji. Kana (U+30xx) fall outside both ranges.
        const unsigned code = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        if ((code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF)) return true;
    }
    return false;
}

}  // namespace

SpeechText speechFor(Lang lang, const assets::DrawnText& drawn) {
    SpeechText speech;
    int at = 0;
    for (const assets::DrawnWord& word : drawn.words) {
        std::string token = lang == Lang::Japanese ? japanesePhrase(drawn.plain, word)
                                                   : drawn.plain.substr(word.start, word.end - word.start);
        spellOut(lang, token);
        if (lang == Lang::Japanese && holdsKanji(token))
            throw std::runtime_error("MeCab gives no reading for a word of: " + token);
        // The space counts as a code point of its own: tokens of 3 and 2 characters get [0, 3) and
        // [4, 6).
        if (!speech.text.empty()) {
            speech.text += ' ';
            ++at;
        }
        const int length = codePoints(token);
        speech.words.push_back({at, at + length});
        speech.text += token;
        at += length;
    }
    return speech;
}

}  // namespace narration
