// JapaneseAnalyzer: MeCab's phrases and readings of Japanese text, for line breaks and furigana.
#pragma once
// Japanese words through MeCab and the Debian IPA dictionary: phrase (bunsetsu) starts for line
// breaking, the readings of words for furigana and their pronunciations for the narration.
#include <string>
#include <vector>

namespace assets {

struct Morpheme {
    int start = 0, end = 0;     // byte range in the analysed text
    std::string partOfSpeech;   // the dictionary's first feature, e.g. "名詞"
    std::string detail;         // its second feature, e.g. "接尾"
    std::string base;           // the dictionary form, e.g. "する"
    std::string reading;        // in hiragana; empty when the dictionary has none
    std::string pronunciation;  // as spoken, in katakana (the particle は as ワ, long vowels as ー);
                                // empty when the dictionary has none
};

struct JapaneseAnalysis {
    std::vector<Morpheme> morphemes;
    std::vector<int> phraseStarts;  // byte offsets where a bunsetsu begins, ascending, the first 0
};

// The analysis of `text`, cached: the same words are laid out many times while they are fitted.
// Thread-safe. Throws std::runtime_error when the dictionary cannot be opened.
const JapaneseAnalysis& analyzeJapanese(const std::string& text);

// Katakana to hiragana, other characters unchanged.
std::string toHiragana(const std::string& katakana);

}  // namespace assets
