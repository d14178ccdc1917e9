// Widgets: the book's panels, name pills, speech bubbles, buttons and captions.
#pragma once
#include <cairo.h>

#include <string>

#include "Image.h"
#include "Lang.h"
#include "Text.h"

namespace assets {

class TextLog;

// The book's panel look: a deep translucent blue card with a soft light edge.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius = 22);
Image panelImage(int w, int h, double radius = 22);

// Name tag: a rounded pill sized to its text (at least `minWidth` wide).
Image labelImage(Lang lang, const std::string& text, TextLog* log, double size = 22, double minWidth = 0);

enum class Tail { Left, Bottom, Right, None };

// Speech bubble of fixed width whose tail tip sits exactly on the bubble's edge at `tailAt`
// pixels (from the top for Left/Right tails, from the left for a Bottom tail). Its words are read aloud
// (the log marks the picture for a narration).
Image bubbleImage(Lang lang, const std::string& text, Tail tail, double tailAt, double width, TextLog* log,
                  double minHeight = 0);

// Rounded button with centred text; `on` draws the selected look.
Image buttonImage(Lang lang, const std::string& text, int w, int h, bool on, TextLog* log, double size = 22);

// Text centred on a dark rounded band of the given size (captions, titles).
Image captionImage(Lang lang, const std::string& text, int w, int h, TextLog* log, double size = 22,
                   bool bold = false);

}  // namespace assets
