// Text: measuring, wrapping and drawing the book's words with pango in each edition's fonts.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "Draw.h"
#include "Lang.h"

namespace assets {

class TextLog;

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 24;  // pixel size of the em square; the book never goes below 20 on its panels
    bool bold = false;
    Color color{0, 0, 0, 1};
    Align align = Align::Left;
    double lineSpacing = 1.3;  // baseline distance as a multiple of the size
    bool reserveRuby = false;  // Japanese: keep the furigana band even on lines without readings
};

// A word marked with [[...]] in content: drawn highlighted when `active`.
struct MarkBox {
    double x = 0, y = 0, w = 0, h = 0;  // ink-independent logical box in picture pixels, y down
};

struct TextBlock {
    double width = 0, height = 0;
    std::vector<MarkBox> marks;  // in reading order
};

// Font family used for an edition's text.
const char* fontFamily(Lang lang);

// Removes the [[ ]] markers of marked words.
std::string plainText(const std::string& marked);

// Size of a text block wrapped at `wrapWidth` (no wrapping when <= 0); marked words are measured
// bold, as drawn, when `marksActive`.
TextBlock measureText(Lang lang, const std::string& text, const TextStyle& style, double wrapWidth = -1,
                      bool marksActive = false);

// Draws text with its block's top-left corner at (x, y). Marked words are highlighted when
// `marksActive`. Throws std::runtime_error when a glyph is missing from the fonts, and a TextFault
// (TextChecks.h) when a line begins with a space or breaks inside a word.
TextBlock drawText(cairo_t* cr, Lang lang, const std::string& text, const TextStyle& style, double x,
                   double y, double wrapWidth = -1, TextLog* log = nullptr, bool marksActive = true);

// Largest size from style.size down to `minSize` at which the text fits into (w, h) without a line
// fault; throws a TextFault with the overflow in pixels if none does.
TextStyle fitText(Lang lang, const std::string& text, TextStyle style, double w, double h, double minSize);

// Draws text centred in the box (x, y, w, h), shrinking it down to `minSize` if needed.
TextBlock drawTextInBox(cairo_t* cr, Lang lang, const std::string& text, TextStyle style, double x, double y,
                        double w, double h, double minSize, TextLog* log = nullptr);

// Number of characters the fonts could not show (pango's unknown-glyph count).
int unknownGlyphs(Lang lang, const std::string& text, const TextStyle& style);

}  // namespace assets

namespace assets {
// Splits text into the lines of its layout at `wrapWidth` (TextLayout.h), keeping the [[ ]] marks on
// each line. A "\n" (between the paragraphs of an entry) always breaks.
std::vector<std::string> wrapLines(Lang lang, const std::string& text, const TextStyle& style,
                                   double wrapWidth);
}  // namespace assets
