// TextLog: the record of every line of text a picture holds, written to text-layout.json.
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

class TextLog {
  public:
    void add(LoggedLine line) { lines_.push_back(std::move(line)); }
    const std::vector<LoggedLine>& lines() const { return lines_; }
    // Lines were drawn at (dx, dy) inside a part that is later placed elsewhere.
    void shift(double dx, double dy);
    void append(const TextLog& other, double dx = 0, double dy = 0);
    nlohmann::json toJson() const;

  private:
    std::vector<LoggedLine> lines_;
};

}  // namespace assets
