#include "JapaneseAnalyzer.h"

#include <mecab.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace assets {

namespace {

#ifndef ASTRELLE_MECAB_DICDIR
#define ASTRELLE_MECAB_DICDIR "/var/lib/mecab/dic/ipadic-utf8"
#endif

struct TaggerDeleter {
    void operator()(mecab_t* m) const { mecab_destroy(m); }
};

std::vector<std::string> splitFeatures(const char* feature, size_t length) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < length; ++i) {
        if (feature[i] == ',')
            out.emplace_back();
        else
            out.back() += feature[i];
    }
    return out;
}

// Words that lean on the word before them and so never begin a phrase: particles, auxiliary
// verbs, suffixes, dependent verbs and nouns, and punctuation.
bool attachesToPrevious(const std::string& text, const Morpheme& m, const Morpheme* previous) {
    if (!previous) return false;
    // Inside numbers and names: 12,104 and ニール・アームストロング are one phrase.
    const std::string before = text.substr(previous->start, previous->end - previous->start);
    if (before == "・" || before == "," || before == "." || before == "ー" || before == "〜") return true;
    const std::string& pos = m.partOfSpeech;
    if (pos == "助詞" || pos == "助動詞" || pos == "記号") return true;
    if (m.detail == "接尾" || m.detail == "非自立") return true;
    if (previous->partOfSpeech == "接頭詞") return true;
    // An adnominal stays with the word it qualifies: この本, 大きな玉 never part at a line's end.
    if (previous->partOfSpeech == "連体詞") return true;
    // Compound nouns and numbers with their counters stay in one phrase: 太陽系, 45億年.
    if (pos == "名詞" && previous->partOfSpeech == "名詞") return true;
    // A noun and the する that makes it a verb are one phrase: 1周します, 自転しています.
    if (pos == "動詞" && m.base == "する" && previous->partOfSpeech == "名詞") return true;
    return false;
}

JapaneseAnalysis analyze(mecab_t* tagger, const std::string& text) {
    JapaneseAnalysis result;
    const mecab_node_t* node = mecab_sparse_tonode2(tagger, text.c_str(), text.size());
    if (!node) throw std::runtime_error(std::string("mecab: ") + mecab_strerror(tagger));
    const char* base = text.c_str();
    for (; node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        Morpheme m;
        m.start = static_cast<int>(node->surface - base);
        m.end = m.start + static_cast<int>(node->length);
        // MeCab leaves the spaces before a word out of its surface.
        std::vector<std::string> f =
            splitFeatures(node->feature, std::char_traits<char>::length(node->feature));
        m.partOfSpeech = f.size() > 0 ? f[0] : "";
        m.detail = f.size() > 1 ? f[1] : "";
        if (f.size() > 6) m.base = f[6];
        if (f.size() > 7 && f[7] != "*") m.reading = toHiragana(f[7]);
        if (f.size() > 8 && f[8] != "*") m.pronunciation = f[8];
        const Morpheme* previous = result.morphemes.empty() ? nullptr : &result.morphemes.back();
        if (!attachesToPrevious(text, m, previous)) result.phraseStarts.push_back(previous ? m.start : 0);
        result.morphemes.push_back(std::move(m));
    }
    if (result.phraseStarts.empty()) result.phraseStarts.push_back(0);
    return result;
}

}  // namespace

std::string toHiragana(const std::string& katakana) {
    std::string out;
    for (size_t i = 0; i < katakana.size();) {
        unsigned char c = static_cast<unsigned char>(katakana[i]);
        // Katakana ァ (U+30A1) to ヶ (U+30F6) are E3 82 A1 .. E3 83 B6; hiragana sits 0x60 lower.
        if (c == 0xE3 && i + 2 < katakana.size()) {
            unsigned code = ((c & 0x0F) << 12) | ((katakana[i + 1] & 0x3F) << 6) | (katakana[i + 2] & 0x3F);
            if (code >= 0x30A1 && code <= 0x30F6) code -= 0x60;
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
            i += 3;
        } else {
            out += katakana[i++];
        }
    }
    return out;
}

const JapaneseAnalysis& analyzeJapanese(const std::string& text) {
    static std::mutex mutex;
    static std::map<std::string, JapaneseAnalysis> cache;
    static std::unique_ptr<mecab_t, TaggerDeleter> tagger;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(text);
    if (it != cache.end()) return it->second;
    if (!tagger) {
        tagger.reset(mecab_new2("-d " ASTRELLE_MECAB_DICDIR));
        if (!tagger)
            throw std::runtime_error("mecab: cannot open the dictionary in " ASTRELLE_MECAB_DICDIR
                                     " (Debian package mecab-ipadic-utf8)");
    }
    return cache.emplace(text, analyze(tagger.get(), text)).first->second;
}

}  // namespace assets
