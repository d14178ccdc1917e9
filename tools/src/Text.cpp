#include "Text.h"

#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "Palette.h"
#include "TextLog.h"

namespace assets {

namespace {

// One font map and context per thread: pango objects are not shared between threads.
struct Engine {
    PangoFontMap* map;
    PangoContext* context;
    Engine() {
        map = pango_cairo_font_map_new();
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
    }
    ~Engine() {
        g_object_unref(context);
        g_object_unref(map);
    }
};

Engine& engine() {
    thread_local Engine e;
    return e;
}

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

struct Parsed {
    std::string plain;
    std::vector<std::pair<int, int>> marks;  // byte ranges in `plain`
};

Parsed parseMarks(const std::string& text) {
    Parsed p;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "[[") == 0) {
            size_t end = text.find("]]", i + 2);
            if (end == std::string::npos) throw std::runtime_error("unclosed [[ in text: " + text);
            int start = static_cast<int>(p.plain.size());
            p.plain += text.substr(i + 2, end - i - 2);
            p.marks.emplace_back(start, static_cast<int>(p.plain.size()));
            i = end + 2;
        } else {
            p.plain += text[i++];
        }
    }
    return p;
}

std::string hexOf(const Color& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5),
                  static_cast<int>(c.g * 255 + 0.5), static_cast<int>(c.b * 255 + 0.5));
    return buf;
}

const char* languageTag(Lang lang) {
    switch (lang) {
        case Lang::Korean:
            return "ko";
        case Lang::Japanese:
            return "ja";
        default:
            return "en";
    }
}

LayoutPtr makeLayout(Lang lang, const Parsed& parsed, const TextStyle& style, double wrapWidth,
                     bool marksActive, const Color& markColor) {
    LayoutPtr layout(pango_layout_new(engine().context));
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, fontFamily(lang));
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    pango_context_set_language(engine().context, pango_language_from_string(languageTag(lang)));
    pango_layout_context_changed(layout.get());
    pango_layout_set_text(layout.get(), parsed.plain.c_str(), static_cast<int>(parsed.plain.size()));
    if (wrapWidth > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout.get(), style.align == Align::Center  ? PANGO_ALIGN_CENTER
                                             : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_LEFT);
    // lineSpacing is the baseline distance in ems; pango takes a factor of the font's own height.
    PangoFontMetrics* metrics =
        pango_context_get_metrics(engine().context, pango_layout_get_font_description(layout.get()),
                                  pango_language_from_string(languageTag(lang)));
    double fontHeight = (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
                        double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    if (fontHeight > 0)
        pango_layout_set_line_spacing(layout.get(),
                                      static_cast<float>(style.lineSpacing * style.size / fontHeight));
    if (marksActive && !parsed.marks.empty()) {
        PangoAttrList* attrs = pango_attr_list_new();
        for (auto [start, end] : parsed.marks) {
            PangoAttribute* fg = pango_attr_foreground_new(static_cast<guint16>(markColor.r * 65535),
                                                           static_cast<guint16>(markColor.g * 65535),
                                                           static_cast<guint16>(markColor.b * 65535));
            fg->start_index = start;
            fg->end_index = end;
            pango_attr_list_insert(attrs, fg);
            PangoAttribute* bold = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
            bold->start_index = start;
            bold->end_index = end;
            pango_attr_list_insert(attrs, bold);
        }
        pango_layout_set_attributes(layout.get(), attrs);
        pango_attr_list_unref(attrs);
    }
    return layout;
}

void checkGlyphs(PangoLayout* layout, const std::string& text) {
    int unknown = pango_layout_get_unknown_glyphs_count(layout);
    if (unknown > 0)
        throw std::runtime_error("fonts lack " + std::to_string(unknown) + " glyph(s) of: " + text);
}

MarkBox markBox(PangoLayout* layout, const Parsed& parsed, std::pair<int, int> mark, double x, double y) {
    PangoRectangle first, last;
    pango_layout_index_to_pos(layout, mark.first, &first);
    const char* base = parsed.plain.c_str();
    int lastIndex = static_cast<int>(g_utf8_prev_char(base + mark.second) - base);
    pango_layout_index_to_pos(layout, lastIndex, &last);
    double left = std::min(first.x, last.x + std::min(last.width, 0)) / double(PANGO_SCALE);
    double right = std::max(first.x, last.x + std::max(last.width, 0)) / double(PANGO_SCALE);
    return {x + left, y + first.y / double(PANGO_SCALE), right - left, first.height / double(PANGO_SCALE)};
}

}  // namespace

const char* fontFamily(Lang lang) {
    switch (lang) {
        case Lang::Korean:
            return "Noto Sans CJK KR";
        case Lang::Japanese:
            return "Noto Sans CJK JP";
        default:
            return "Noto Sans";
    }
}

std::string plainText(const std::string& marked) {
    return parseMarks(marked).plain;
}

TextBlock measureText(Lang lang, const std::string& text, const TextStyle& style, double wrapWidth,
                      bool marksActive) {
    Parsed parsed = parseMarks(text);
    LayoutPtr layout = makeLayout(lang, parsed, style, wrapWidth, marksActive, style.color);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    TextBlock block;
    block.width = logical.width / double(PANGO_SCALE);
    block.height = logical.height / double(PANGO_SCALE);
    for (auto m : parsed.marks) block.marks.push_back(markBox(layout.get(), parsed, m, 0, 0));
    return block;
}

TextBlock drawText(cairo_t* cr, Lang lang, const std::string& text, const TextStyle& style, double x,
                   double y, double wrapWidth, TextLog* log, bool marksActive) {
    const Color markColor = palette().markText;
    Parsed parsed = parseMarks(text);
    LayoutPtr layout = makeLayout(lang, parsed, style, wrapWidth, marksActive, markColor);
    checkGlyphs(layout.get(), parsed.plain);

    TextBlock block;
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    block.width = logical.width / double(PANGO_SCALE);
    block.height = logical.height / double(PANGO_SCALE);
    for (auto m : parsed.marks) block.marks.push_back(markBox(layout.get(), parsed, m, x, y));

    if (marksActive) {
        for (const MarkBox& m : block.marks) {
            fillRounded(cr, m.x - 4, m.y + 1, m.w + 8, m.h - 2, 7, palette().markBg);
            cairo_rectangle(cr, m.x - 1, m.y + m.h - 5, m.w + 2, 2.5);
            setColor(cr, palette().markLine);
            cairo_fill(cr);
        }
    }

    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle lineLogical;
        pango_layout_iter_get_line_extents(iter, nullptr, &lineLogical);
        double lx = x + lineLogical.x / double(PANGO_SCALE);
        double baseline = y + pango_layout_iter_get_baseline(iter) / double(PANGO_SCALE);
        setColor(cr, style.color);
        cairo_move_to(cr, lx, baseline);
        pango_cairo_show_layout_line(cr, line);
        if (log) {
            std::string lineText = parsed.plain.substr(line->start_index, line->length);
            while (!lineText.empty() && (lineText.back() == ' ' || lineText.back() == '\n'))
                lineText.pop_back();
            bool hasMark = false;
            for (auto [s, e] : parsed.marks)
                if (s < line->start_index + line->length && e > line->start_index) hasMark = true;
            if (!lineText.empty())
                log->add({lineText, fontFamily(lang), style.size, style.bold, hexOf(style.color),
                          (marksActive && hasMark) ? hexOf(markColor) : "", lx, baseline});
        }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return block;
}

TextStyle fitText(Lang lang, const std::string& text, TextStyle style, double w, double h, double minSize) {
    for (double size = style.size; size >= minSize; size -= 1) {
        style.size = size;
        TextBlock b = measureText(lang, text, style, w);
        if (b.width <= w + 0.5 && b.height <= h + 0.5) return style;
    }
    throw std::runtime_error("text does not fit " + std::to_string(int(w)) + "x" + std::to_string(int(h)) +
                             " at " + std::to_string(int(minSize)) + " px: " + text);
}

TextBlock drawTextInBox(cairo_t* cr, Lang lang, const std::string& text, TextStyle style, double x, double y,
                        double w, double h, double minSize, TextLog* log) {
    style = fitText(lang, text, style, w, h, minSize);
    TextBlock b = measureText(lang, text, style, w);
    return drawText(cr, lang, text, style, x, y + (h - b.height) / 2, w, log);
}

int unknownGlyphs(Lang lang, const std::string& text, const TextStyle& style) {
    Parsed parsed = parseMarks(text);
    LayoutPtr layout = makeLayout(lang, parsed, style, -1, false, style.color);
    return pango_layout_get_unknown_glyphs_count(layout.get());
}

}  // namespace assets

namespace assets {
std::vector<std::string> wrapLines(Lang lang, const std::string& text, const TextStyle& style,
                                   double wrapWidth) {
    Parsed parsed = parseMarks(text);
    LayoutPtr layout = makeLayout(lang, parsed, style, wrapWidth, false, style.color);
    std::vector<std::string> out;
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        int start = line->start_index, end = line->start_index + line->length;
        std::string marked;
        int pos = start;
        for (auto [ms, me] : parsed.marks) {
            int s = std::max(ms, start), e = std::min(me, end);
            if (s >= e) continue;
            marked += parsed.plain.substr(pos, s - pos) + "[[" + parsed.plain.substr(s, e - s) + "]]";
            pos = e;
        }
        marked += parsed.plain.substr(pos, end - pos);
        while (!marked.empty() && (marked.back() == ' ' || marked.back() == '\n')) marked.pop_back();
        out.push_back(marked);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return out;
}
}  // namespace assets
