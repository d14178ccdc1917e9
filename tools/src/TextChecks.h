// TextChecks: the checks every laid-out text passes before it is drawn.
#pragma once
// What the book never prints: a line that begins with a space, a line that breaks inside a word
// (Korean, English) or inside a phrase or against the kinsoku rules (Japanese), and a block that
// does not fit the box a page shows it in. Each check throws a TextFault that says what and where.
#include <stdexcept>
#include <string>

#include "TextLayout.h"

namespace assets {

struct TextFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first line-break fault of `text`, or an empty string.
std::string lineBreakFault(const LaidText& text);
void checkLineBreaks(const LaidText& text);

// How far `text` reaches beyond a w x h box, in pixels (0 when it fits).
double overflowOf(const LaidText& text, double w, double h);
// Throws with the overflow in pixels when the text does not fit.
void checkFits(const LaidText& text, double w, double h);

}  // namespace assets
