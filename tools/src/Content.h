// Content: the book's words and layout data, read once from content/.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Furigana.h"
#include "Lang.h"

namespace assets {

// The book's words (one JSON file per edition, keyed by asset) and the layout data of content/.
class Content {
  public:
    // Reads text_kr.json, text_en.json, text_jp.json, art.json, layout.json and, for the Japanese
    // edition's furigana and line breaks, kanji_early_grades.txt and japanese_words.json from `dir`.
    static void load(const std::string& dir);
    static const Content& get();

    // The entry for `key` in the edition's file; throws naming the file and key when it is missing.
    const nlohmann::json& text(Lang lang, const std::string& key) const;
    bool hasText(Lang lang, const std::string& key) const;
    std::string str(Lang lang, const std::string& key) const;
    std::string str(Lang lang, const std::string& key, const std::string& field) const;
    std::vector<std::string> lines(Lang lang, const std::string& key, const std::string& field = "") const;
    const nlohmann::json& art() const { return art_; }
    const nlohmann::json& layout() const { return layout_; }
    const nlohmann::json& texts(Lang lang) const;
    const Furigana& furigana() const { return furigana_; }
    // Japanese words a line never breaks inside, though MeCab splits them.
    const std::vector<std::string>& japaneseWholeWords() const { return japaneseWholeWords_; }

  private:
    nlohmann::json texts_[3];
    nlohmann::json art_;
    nlohmann::json layout_;
    Furigana furigana_;
    std::vector<std::string> japaneseWholeWords_;
};

nlohmann::json readJsonFile(const std::string& path);

}  // namespace assets
