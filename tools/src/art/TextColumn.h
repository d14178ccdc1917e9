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

// Lays paragraphs out as wrapped lines in a column starting at (x, top). The i-th marked word is
// pinned when pins has an i-th entry: its line moves so that the word's centre sits on the pin's
// centre; lines between two pinned lines are spaced evenly. Marked words without a pin are plain.
// Throws when lines would overlap or leave the picture (limitW x limitH; limitH <= 0: no limit).
ColumnResult drawColumn(cairo_t* cr, Lang lang, const std::vector<std::string>& paragraphs,
                        const TextStyle& style, double x, double top, double width,
                        const std::vector<Pin>& pins, TextLog* log, double limitW, double limitH);

// Measures the height drawColumn would use without pins.
double columnHeight(Lang lang, const std::vector<std::string>& paragraphs, const TextStyle& style,
                    double width);

}  // namespace assets
