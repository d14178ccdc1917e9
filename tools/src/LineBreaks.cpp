/*
 * Finds the byte offsets at which a paragraph may be broken into lines. Korean and English text
 * breaks where a word follows a space, except between a number and its unit. Japanese text starts
 * from the phrase starts of the analyzer and drops those that would put a forbidden character on
 * either side of the break or cut a word of the content's whole-word list.
 */
#include "LineBreaks.h"

#include <algorithm>
#include <cctype>

#include "Content.h"
#include "JapaneseAnalyzer.h"

namespace assets {

namespace {

const char* const kNoLineStart[] = {"、", "。", "，", "．", "・", "：", "；", "？", "！", "ー", "」", "』",
                                    "）", "］", "｝", "〕", "〉", "》", "】", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ",
                                    "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ",
                                    "ュ", "ョ", "ヮ", "ヵ", "ヶ", "々", "ゝ", "ゞ", "ヽ", "ヾ", "〜", "…",
                                    ")",  "]",  "}",  ",",  ".",  "!",  "?",  ":",  ";",  "%",  "°"};
const char* const kNoLineEnd[] = {"「", "『", "（", "［", "｛", "〔", "〈", "《", "【", "(", "[", "{"};

template <size_t N>
bool startsWithAny(const std::string& text, int offset, const char* const (&set)[N]) {
    // Entries differ in byte length, a kana taking three and "!" one, so each is compared at its
    // own length.
    for (const char* s : set)
        if (text.compare(offset, std::char_traits<char>::length(s), s) == 0) return true;
    return false;
}

// A number and its unit stay on one line: "465 °C", "2,000 km".
bool unitAfterNumber(const std::string& text, int wordStart) {
    int before = wordStart - 1;
    while (before > 0 && text[before] == ' ') --before;
    if (before < 0 || !std::isdigit(static_cast<unsigned char>(text[before]))) return false;
    static const char* const units[] = {"°", "%", "km", "cm", "mm", "kg", "m ", "h ", "min"};
    for (const char* u : units)
        if (text.compare(wordStart, std::char_traits<char>::length(u), u) == 0) return true;
    // A unit at the end of the text or before punctuation.
    for (const char* u : {"m", "h"}) {
        // A single letter matches many words, so the character after it decides: "3 m." holds a
        // unit, "3 moons" does not.
        size_t after = wordStart + 1;
        if (text.compare(wordStart, 1, u) == 0 &&
            (after >= text.size() || !std::isalpha(static_cast<unsigned char>(text[after]))))
            return true;
    }
    return false;
}

}  // namespace

int utf8Length(const std::string& text, int offset) {
    unsigned char c = static_cast<unsigned char>(text[offset]);
    // The high bits of the lead byte give the length: あ begins with 0xE3, and 0xE3 >> 4 is 0xE, so
    // 3.
    int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text counts only the bytes that are left.
    return std::min<int>(n, static_cast<int>(text.size()) - offset);
}

bool mayNotBeginLine(const std::string& text, int offset) {
    return offset < static_cast<int>(text.size()) && startsWithAny(text, offset, kNoLineStart);
}

// Bytes of the form 10xxxxxx continue a character, so stepping back over them reaches its lead
// byte. Offset 0 has no character before it and gives false.
bool mayNotEndLine(const std::string& text, int offset) {
    // The character that ends at `offset`.
    int start = offset - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return start >= 0 && startsWithAny(text, start, kNoLineEnd);
}

std::vector<int> breakOpportunities(Lang lang, const std::string& paragraph) {
    std::vector<int> out;
    const int n = static_cast<int>(paragraph.size());
    if (lang != Lang::Japanese) {
        for (int i = 1; i < n; ++i)
            if (paragraph[i - 1] == ' ' && paragraph[i] != ' ' && !unitAfterNumber(paragraph, i))
                out.push_back(i);
        return out;
    }
    const std::vector<std::string>& whole = Content::get().japaneseWholeWords();
    // Only offsets strictly inside a match count: for a word at bytes 6 to 15, 9 is refused while
    // 6 and 15 stay allowed.
    auto insideWholeWord = [&](int at) {
        for (const std::string& w : whole)
            for (size_t f = paragraph.find(w); f != std::string::npos; f = paragraph.find(w, f + 1))
                if (at > static_cast<int>(f) && at < static_cast<int>(f + w.size())) return true;
        return false;
    };
    for (int start : analyzeJapanese(paragraph).phraseStarts) {
        if (start <= 0 || start >= n) continue;
        if (mayNotBeginLine(paragraph, start) || mayNotEndLine(paragraph, start)) continue;
        if (insideWholeWord(start)) continue;
        out.push_back(start);
    }
    return out;
}

}  // namespace assets
