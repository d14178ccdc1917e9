/*
 * Offers measuring, fitting, drawing and splitting of marked text on top of the layout engine.
 * Each call builds a fresh LaidText with layoutText() and reads its answer from that, so no layout
 * is kept between calls. The drawing functions run the line checks before they touch the cairo
 * surface, and the boxed one also checks the fit. fitText() settles only the size; its caller lays
 * the text out again.
 */
#include "Text.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <stdexcept>

#include "TextChecks.h"
#include "TextLayout.h"

namespace assets {

namespace {

// Layout positions are relative to the block's corner; adding (dx, dy) turns the mark boxes into
// picture coordinates, while width and height stay unchanged.
TextBlock blockOf(const LaidText& t, double dx, double dy) {
    TextBlock block;
    block.width = t.width;
    block.height = t.height;
    for (MarkBox m : t.markBoxes()) {
        m.x += dx;
        m.y += dy;
        block.marks.push_back(m);
    }
    return block;
}

}  // namespace

const char* fontFamily(Lang lang) {
    switch (lang) {
        case Lang::Korean:
            // Korean and Japanese draw some shared Han characters differently, so each edition
            // needs its own regional family.
            return "Noto Sans CJK KR";
        case Lang::Japanese:
            return "Noto Sans CJK JP";
        default:
            return "Noto Sans";
    }
}

std::string plainText(const std::string& marked) {
    std::string out;
    for (size_t i = 0; i < marked.size();) {
        if (marked.compare(i, 2, "[[") == 0 || marked.compare(i, 2, "]]") == 0)
            i += 2;
        else
            out += marked[i++];
    }
    return out;
}

TextBlock measureText(Lang lang, const std::string& text, const TextStyle& style, double wrapWidth,
                      bool marksActive) {
    return blockOf(layoutText(lang, text, style, wrapWidth, marksActive), 0, 0);
}

TextBlock drawText(cairo_t* cr, Lang lang, const std::string& text, const TextStyle& style, double x,
                   double y, double wrapWidth, TextLog* log, bool marksActive) {
    LaidText laid = layoutText(lang, text, style, wrapWidth, marksActive);
    checkLineBreaks(laid);
    drawLaidText(cr, laid, x, y, log);
    return blockOf(laid, x, y);
}

TextStyle fitText(Lang lang, const std::string& text, TextStyle style, double w, double h, double minSize) {
    const double start = style.size;
    // Sizes drop by whole pixels: 24 with a minimum of 20 tries 24, 23, 22, 21 and 20. The small
    // tolerance keeps rounding from skipping the last one.
    for (double size = start; size >= minSize - 1e-9; size -= 1) {
        style.size = size;
        LaidText laid = layoutText(lang, text, style, w, false);
        if (overflowOf(laid, w, h) == 0 && lineBreakFault(laid).empty()) return style;
    }
    // A fractional start such as 24.5 stops at 20.5, so the minimum itself is still tried here. If
    // it fails too, the checks throw with the reason.
    style.size = minSize;
    LaidText laid = layoutText(lang, text, style, w, false);
    checkLineBreaks(laid);
    checkFits(laid, w, h);
    return style;
}

TextBlock drawTextInBox(cairo_t* cr, Lang lang, const std::string& text, TextStyle style, double x, double y,
                        double w, double h, double minSize, TextLog* log) {
    style = fitText(lang, text, style, w, h, minSize);
    // The size was found with marks at the text's own weight. Here they are bold and may be wider,
    // so both checks run again on the layout that is drawn.
    LaidText laid = layoutText(lang, text, style, w, true);
    checkLineBreaks(laid);
    checkFits(laid, w, h);
    drawLaidText(cr, laid, x, y + (h - laid.height) / 2, log);
    return blockOf(laid, x, y + (h - laid.height) / 2);
}

int unknownGlyphs(Lang lang, const std::string& text, const TextStyle& style) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, fontFamily(lang));
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    // The layout holds its own copy of the description, so this one can go at once.
    pango_font_description_free(desc);
    std::string plain = plainText(text);
    pango_layout_set_text(layout, plain.c_str(), static_cast<int>(plain.size()));
    int unknown = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    g_object_unref(context);
    return unknown;
}

std::vector<std::string> wrapLines(Lang lang, const std::string& text, const TextStyle& style,
                                   double wrapWidth) {
    LaidText laid = layoutText(lang, text, style, wrapWidth, false);
    std::vector<std::string> out;
    for (const LaidLine& line : laid.lines) {
        std::string marked;
        int pos = line.start;
        // Marks are clipped to the line and put back around their piece. For "a cat sat" with a
        // mark at 2 to 5, the line becomes "a [[cat]] sat"; pos remembers how far the text has
        // been copied.
        for (auto [ms, me] : laid.marks) {
            int s = std::max(ms, line.start), e = std::min(me, line.end);
            if (s >= e) continue;
            marked += laid.plain.substr(pos, s - pos) + "[[" + laid.plain.substr(s, e - s) + "]]";
            pos = e;
        }
        marked += laid.plain.substr(pos, line.end - pos);
        out.push_back(marked);
    }
    return out;
}

}  // namespace assets
