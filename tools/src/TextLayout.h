// TextLayout: the one layout of a text that measuring, drawing and the checks read.
#pragma once
// The book's text layout: marked words, paragraphs wrapped by each edition's rules, furigana over
// the Japanese edition's harder kanji, and the box of every line and word. Measuring, drawing,
// the fit checks and anything that needs to know where a word lies (a highlight, a hit
// rectangle, a narration's word timings) read this one layout.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "Lang.h"
#include "Text.h"

namespace assets {

class TextLog;

struct LaidWord {
    int start = 0, end = 0;  // bytes of the plain text
    double x = 0, y = 0, w = 0, h = 0;
};

struct LaidRuby {
    std::string reading;
    double x = 0, baseline = 0, w = 0;  // the reading's left edge, baseline and width
};

struct LaidLine {
    int start = 0, end = 0;  // bytes of the plain text, trailing spaces left out
    int paragraph = 0;
    bool paragraphStart = false;
    double x = 0, width = 0;
    double top = 0, baseline = 0, bottom = 0;  // line box (with the furigana band) and baseline
    std::vector<LaidWord> words;
    std::vector<LaidRuby> ruby;
    void moveBy(double dx, double dy);
};

// Extra space spread over a furigana base that is narrower than its reading.
struct BaseSpacing {
    int start = 0, end = 0;
    double perChar = 0;
};

struct LaidText {
    Lang lang = Lang::English;
    TextStyle style;
    bool marksActive = false;
    double wrapWidth = -1;
    std::string plain;                            // the words without the [[ ]] marks
    std::vector<std::pair<int, int>> marks;       // byte ranges of the marked words in `plain`
    std::vector<std::pair<int, int>> paragraphs;  // byte ranges, split at "\n"
    std::vector<LaidLine> lines;
    std::vector<BaseSpacing> spacing;  // of the furigana bases
    double width = 0, height = 0;      // widest line; last line's bottom
    double pitch = 0;                  // baseline distance
    double rubySize = 0;               // furigana size, 0 without furigana
    // The box of each marked word (on the line where it begins), in reading order.
    std::vector<MarkBox> markBoxes() const;
    std::string lineText(const LaidLine& line) const {
        return plain.substr(line.start, line.end - line.start);
    }
};

// Parses the marks and lays the text out, wrapped at `wrapWidth` (no wrapping when <= 0).
// Marked words are measured bold, as drawn, when `marksActive`.
LaidText layoutText(Lang lang, const std::string& marked, const TextStyle& style, double wrapWidth,
                    bool marksActive);

// Draws the layout with its top-left corner at (x, y): highlights of the active marks, the
// lines, the furigana. Logs each line and reading, and the text with its words. Throws when a glyph
// is missing from the fonts.
void drawLaidText(cairo_t* cr, const LaidText& text, double x, double y, TextLog* log);

}  // namespace assets
