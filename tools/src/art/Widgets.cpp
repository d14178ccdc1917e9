/*
 * Draws the cards, pills, bubbles, buttons and bands that hold the book's words, all in the shared
 * palette. The functions that take text each make an Image, paint the body and its edge, and put
 * the words on last. The label and the bubble measure their text first and take their height from
 * it, while the button and the caption keep the size they are given and hand the text a box inside
 * it.
 */
#include "art/Widgets.h"

#include <cmath>

#include "Layout.h"
#include "Palette.h"
#include "TextLog.h"

namespace assets {

// The shade reaches down to y + h while the body stops 2 px short, so a dark rim shows below the
// card. The strokes' radii shrink as they move inwards to follow the corners; the inner one uses
// radius - 5, so radius has to be above 5.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const Palette& p = palette();
    fillRounded(cr, x + 2, y + 4, w - 4, h - 4, radius, p.panelShade);
    fillRoundedGradient(cr, x, y, w, h - 2, radius, p.panel, p.panel.mix(p.panelInner, 0.5));
    strokeRounded(cr, x + 1.5, y + 1.5, w - 3, h - 5, radius - 1, p.panelEdge, 3);
    strokeRounded(cr, x + 6, y + 6, w - 12, h - 14, radius - 5, p.panelEdge.withAlpha(0.25), 1.5);
}

Image panelImage(int w, int h, double radius) {
    Image img(w, h);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, w, h, radius);
    return img;
}

Image labelImage(Lang lang, const std::string& text, TextLog* log, double size, double minWidth) {
    const Palette& p = palette();
    TextStyle style{size, true, p.textOnDark, Align::Center, 1.2};
    TextBlock b = measureText(lang, text, style);
    // Keeps 16 px on either side and 7 above and below: text of 100 by 26 gives a pill of 132 by
    // 40, whose radius of 20 makes the ends half circles.
    int w = static_cast<int>(std::ceil(std::max(minWidth, b.width + 32)));
    int h = static_cast<int>(std::ceil(b.height + 14));
    Image img(w, h);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 1, 2, w - 2, h - 2, h / 2.0, p.panelShade);
    fillRoundedGradient(cr.get(), 0, 0, w, h - 2, h / 2.0, p.accent.lighter(0.15), p.accent.darker(0.15));
    strokeRounded(cr.get(), 1, 1, w - 2, h - 4, h / 2.0 - 1, p.panelEdge.withAlpha(0.8), 2);
    drawText(cr.get(), lang, text, style, 0, (h - 2 - b.height) / 2, w, log);
    return img;
}

Image bubbleImage(Lang lang, const std::string& text, Tail tail, double tailAt, double width, TextLog* log,
                  double minHeight) {
    const Palette& p = palette();
    const double tailLen = 22, pad = 18, radius = 24;
    double bodyX = (tail == Tail::Left) ? tailLen : 0;
    double bodyW = width - ((tail == Tail::Left || tail == Tail::Right) ? tailLen : 0);
    TextStyle style{layout::kLabelSize, false, p.text, Align::Left, 1.3};
    // A side tail takes its 22 px out of the given width: at 300 the body is 278 wide and the text
    // wraps at 242.
    TextBlock b = measureText(lang, text, style, bodyW - 2 * pad);
    // A side tail keeps 30 px of body below its tip, so a low tail can make the bubble taller than
    // its text asks.
    double bodyH = std::max(
        {b.height + 2 * pad, minHeight, (tail == Tail::Left || tail == Tail::Right) ? tailAt + 30 : 0.0});
    int h = static_cast<int>(std::ceil(bodyH + (tail == Tail::Bottom ? tailLen : 0) + 3));
    Image img(static_cast<int>(width), h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    // Body and tail as one outline so the edge runs round both.
    roundedRectPath(c, bodyX + 1, 1, bodyW - 2, bodyH - 2, radius);
    cairo_new_sub_path(c);
    switch (tail) {
        case Tail::Left:
            cairo_move_to(c, bodyX + 4, tailAt - 12);
            cairo_line_to(c, 0.5, tailAt);
            cairo_line_to(c, bodyX + 4, tailAt + 12);
            break;
        case Tail::Right:
            cairo_move_to(c, width - tailLen - 4, tailAt - 12);
            cairo_line_to(c, width - 0.5, tailAt);
            cairo_line_to(c, width - tailLen - 4, tailAt + 12);
            break;
        case Tail::Bottom: {
            double tx = std::clamp(tailAt, 6.0, width - 6.0);
            // The tip may come within 6 px of either side, but the base, 28 wide, stays between
            // the rounded corners, so the tail leans: at width 300 and tailAt 10 the tip is at 10
            // and the base runs 24..52. The clamp needs a width of at least 76.
            double bx = std::clamp(tx, radius + 14, width - radius - 14);
            cairo_move_to(c, bx - 14, bodyH - 4);
            cairo_line_to(c, tx, h - 1.5);
            cairo_line_to(c, bx + 14, bodyH - 4);
            break;
        }
        case Tail::None:
            break;
    }
    cairo_close_path(c);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    setColor(c, p.bubble);
    cairo_fill_preserve(c);
    setColor(c, p.bubbleEdge);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    // Hide the seam between tail and body.
    roundedRectPath(c, bodyX + 3, 3, bodyW - 6, bodyH - 6, radius - 2);
    setColor(c, p.bubble);
    cairo_fill(c);
    drawText(c, lang, text, style, bodyX + pad, (bodyH - b.height) / 2, bodyW - 2 * pad, log);
    if (log) log->markReadAloud();
    return img;
}

Image buttonImage(Lang lang, const std::string& text, int w, int h, bool on, TextLog* log, double size) {
    const Palette& p = palette();
    Image img(w, h);
    CairoPtr cr = img.context();
    Color fill = on ? p.buttonOn : p.button;
    fillRounded(cr.get(), 1, 3, w - 2, h - 3, h / 2.5, p.panelShade);
    fillRoundedGradient(cr.get(), 0, 0, w, h - 3, h / 2.5, fill.lighter(0.18), fill.darker(0.12));
    strokeRounded(cr.get(), 1, 1, w - 2, h - 5, h / 2.5 - 1, on ? p.markLine : p.buttonEdge, on ? 3 : 2);
    TextStyle style{size, true, on ? p.text : p.buttonText, Align::Center, 1.15};
    // The side margin shrinks on narrow buttons: 10 px from a width of 200 up, 3.7 at 74.
    const double pad = std::min(10.0, w * 0.05);
    drawTextInBox(cr.get(), lang, text, style, pad, 0, w - 2 * pad, h - 3, 20, log);
    return img;
}

Image captionImage(Lang lang, const std::string& text, int w, int h, TextLog* log, double size, bool bold) {
    const Palette& p = palette();
    Image img(w, h);
    CairoPtr cr = img.context();
    fillRoundedGradient(cr.get(), 0, 4, w, h - 4, 16, p.panelInner.withAlpha(0.95), p.panel.withAlpha(0.95));
    strokeRounded(cr.get(), 1, 5, w - 2, h - 6, 15, p.panelEdge.withAlpha(0.6), 2);
    TextStyle style{size, bold, p.textOnDark, Align::Center, 1.25};
    // The text box, from 8 to h - 4, has the same middle as the band, which runs from 4 to h.
    drawTextInBox(cr.get(), lang, text, style, 14, 8, w - 28, h - 12, 20, log);
    return img;
}

}  // namespace assets
