// TextColumn: paragraphs laid out in a column whose marked words land on the pages' rectangles.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "Lang.h"
#include "Text.h"

namespace assets {

class TextLog;

// Where a marked word must lie: a rectangle in the picture, y measured down from the top.
struct Pin {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

struct ColumnResult {
    double bottom = 0;            // lowest line bottom
    std::vector<MarkBox> pinned;  // the boxes of the pinned words, in pin order
};

struct ColumnFrame {
    double x = 0, top = 0, width = 0;  // where the lines start and how wide they wrap
    double limitW = 0, limitH = 0;     // the picture; limitH <= 0: no limit below
    double windowH = 0;                // the part shown before the reader scrolls; 0: all of it
    bool blockMayShift = false;        // the whole block may move sideways to reach a pin
};

// Lays paragraphs out as wrapped lines in a column, one paragraph after another. The i-th marked
// word is pinned when pins has an i-th entry: the column moves down so that the first pinned
// word's line is level with its pin, later pinned words start paragraphs that move down to
// theirs, and, where the frame allows, the whole block moves sideways. A paragraph that would
// straddle the window's lower edge starts below it, and a cue in the window's corner shows that
// more text follows. Marked words are active when the edition pins them.
// Throws when a pinned word misses its pin or a line leaves the picture (with the overflow).
ColumnResult drawColumn(cairo_t* cr, Lang lang, const std::vector<std::string>& paragraphs,
                        const TextStyle& style, const ColumnFrame& frame, const std::vector<Pin>& pins,
                        TextLog* log);

// The height the paragraphs take without pins.
double columnHeight(Lang lang, const std::vector<std::string>& paragraphs, const TextStyle& style,
                    double width);

}  // namespace assets
