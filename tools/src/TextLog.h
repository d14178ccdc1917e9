// TextLog: the record of every line and word of text a picture holds, written to text-layout.json.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assets {

// What text each picture holds and where, so tests can look for the words in the pixels.
struct LoggedLine {
    std::string text;
    std::string family;
    double size = 0;
    bool bold = false;
    std::string color;      // "#rrggbb"
    std::string markColor;  // colour of marked words on this line, or empty
    double x = 0, baseline = 0;
    bool ruby = false;  // a reading drawn over the kanji of the line before it
};

// A word of a drawn text and its box in the picture (y down), as the layout placed it.
struct DrawnWord {
    int start = 0, end = 0;  // bytes of the text's plain words
    double x = 0, y = 0, w = 0, h = 0;
};

// One laid-out text as drawn (a paragraph, a bubble's words), word by word: what a narration reads
// and lights.
struct DrawnText {
    std::string plain;
    std::vector<DrawnWord> words;
};

class TextLog {
  public:
    void add(LoggedLine line) { lines_.push_back(std::move(line)); }
    const std::vector<LoggedLine>& lines() const { return lines_; }
    void addText(DrawnText text) { texts_.push_back(std::move(text)); }
    // In drawing order, which is reading order.
    const std::vector<DrawnText>& texts() const { return texts_; }
    // The painter draws words that the book reads aloud (a text page, a robot's bubble, a word's
    // pop-up): the picture gets a narration.
    void markReadAloud() { readAloud_ = true; }
    bool readAloud() const { return readAloud_; }
    // Lines were drawn at (dx, dy) inside a part that is later placed elsewhere.
    void shift(double dx, double dy);
    void append(const TextLog& other, double dx = 0, double dy = 0);
    nlohmann::json toJson() const;
    // The drawn texts with their words: [{"plain": ..., "words": [[start, end, x, y, w, h], ...]}].
    nlohmann::json textsToJson() const;

  private:
    std::vector<LoggedLine> lines_;
    std::vector<DrawnText> texts_;
    bool readAloud_ = false;
};

}  // namespace assets
