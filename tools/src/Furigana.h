// Furigana: which kanji get their readings above them, and the readings.
#pragma once
// Readings (furigana) over the kanji a young reader has not learnt yet: every kanji beyond the
// second school grade gets its word's reading above it. Readings come from MeCab; a table of
// words read differently in this book overrides them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace assets {

struct RubySpan {
    int start = 0, end = 0;  // byte range of the kanji in the text
    std::string reading;     // hiragana
};

class Furigana {
  public:
    Furigana() = default;
    // `grades`: the text of the early-grade kanji list (every kanji in it is known; '#' starts a
    // comment line). `overrides`: {"word": "reading"} for words MeCab reads wrongly here.
    Furigana(const std::string& grades, const nlohmann::json& overrides);

    // The readings to draw over `text`, in order; empty when every kanji is an early one.
    std::vector<RubySpan> spansFor(const std::string& text) const;
    bool isKnown(char32_t kanji) const { return known_.count(kanji) > 0; }
    // The words read differently in this book, with their readings (the narration reads them so).
    const std::map<std::string, std::string>& overrides() const { return overrides_; }
    size_t knownCount() const { return known_.size(); }

  private:
    void annotate(int start, const std::string& surface, const std::string& reading,
                  std::vector<RubySpan>& out) const;
    std::set<char32_t> known_;
    std::map<std::string, std::string> overrides_;
};

bool isKanji(char32_t c);
char32_t decodeUtf8(const std::string& text, int offset, int* length = nullptr);

}  // namespace assets
