/*
 * Turns marked text into positioned lines and paints them. layoutText() strips the marks, splits
 * paragraphs, measures furigana, breaks lines and then aligns them, storing byte offsets into the
 * plain text and positions relative to the block's corner. No pango layout is stored: markBoxes()
 * and drawLaidText() shape each line again from the stored text, style, marks and spacing. These
 * inputs must therefore stay the same in all three places, or highlights and readings drift away
 * from the glyphs.
 */
#include "TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "Content.h"
#include "Furigana.h"
#include "LineBreaks.h"
#include "Palette.h"
#include "TextLog.h"

namespace assets {

namespace {

// Line geometry in ems: the line box reaches this far above and below the baseline; furigana
// sit in a band of kRubyBand above it, drawn at kRubyScale of the text size.
constexpr double kAscentLatin = 0.95, kAscentCjk = 0.9, kDescent = 0.27, kDescentJapanese = 0.12;
// The overhang is a total in ems for both sides of a base, so 1.0 allows half an em on each side.
constexpr double kRubyScale = 0.5, kRubyBand = 0.52, kRubyGap = 0.09, kRubyOverhang = 1.0;

double ascentOf(Lang lang) {
    return lang == Lang::English ? kAscentLatin : kAscentCjk;
}
double descentOf(Lang lang) {
    return lang == Lang::Japanese ? kDescentJapanese : kDescent;
}

// One font map and context per thread: pango objects are not shared between threads.
struct Engine {
    PangoFontMap* map;
    PangoContext* context;
    Engine() {
        map = pango_cairo_font_map_new();
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        // Gray antialiasing avoids the colour fringes of subpixel rendering, which would be baked
        // into the picture.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // With metric hinting off, glyph advances are not rounded to whole pixels, so the widths
        // used for wrapping stay fractional.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
    }
    ~Engine() {
        g_object_unref(context);
        g_object_unref(map);
    }
};

// The engine is created on a thread's first use and lives until that thread ends. A layout made by
// shape() refers to its context, so it must stay on the same thread.
Engine& engine() {
    thread_local Engine e;
    return e;
}

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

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

std::string hexOf(const Color& c) {
    // The buffer holds '#', six digits and the terminating zero, which is enough only while
    // channels lie in 0 to 1. A channel of 0.5 gives 127.5 + 0.5 = 128, written as 80.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5),
                  static_cast<int>(c.g * 255 + 0.5), static_cast<int>(c.b * 255 + 0.5));
    return buf;
}

// A pango layout of plain[start, end) on one line, with the marks bold (and coloured when
// `markColor`) and the spacing of furigana bases.
LayoutPtr shape(Lang lang, const TextStyle& style, double size, bool bold, const std::string& plain,
                int start, int end, const std::vector<std::pair<int, int>>& marks, bool marksActive,
                const Color* markColor, const std::vector<BaseSpacing>& spacing) {
    LayoutPtr layout(pango_layout_new(engine().context));
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, fontFamily(lang));
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    // The context is shared by all layouts of the thread, so the language is set on each call. The
    // layout already exists by then and has to be told that its context changed.
    pango_context_set_language(engine().context, pango_language_from_string(languageTag(lang)));
    pango_layout_context_changed(layout.get());
    // Pango sees only this slice, so its indices start at 0 at the byte `start`; marks and spacing
    // must be shifted to match.
    pango_layout_set_text(layout.get(), plain.c_str() + start, end - start);
    (void)style;
    PangoAttrList* attrs = pango_attr_list_new();
    // Clips a range to the slice and makes it relative. For a slice of 10 to 20, a range of 8 to
    // 13 becomes 0 to 3, while 25 to 30 becomes 15 to 10 and is dropped by the s >= e tests.
    auto clip = [&](int s, int e) { return std::pair{std::max(s, start) - start, std::min(e, end) - start}; };
    if (marksActive) {
        for (auto [ms, me] : marks) {
            auto [s, e] = clip(ms, me);
            if (s >= e) continue;
            PangoAttribute* weight = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
            weight->start_index = s;
            weight->end_index = e;
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(attrs, weight);
            if (markColor) {
                PangoAttribute* fg = pango_attr_foreground_new(static_cast<guint16>(markColor->r * 65535),
                                                               static_cast<guint16>(markColor->g * 65535),
                                                               static_cast<guint16>(markColor->b * 65535));
                fg->start_index = s;
                fg->end_index = e;
                pango_attr_list_insert(attrs, fg);
            }
        }
    }
    for (const BaseSpacing& sp : spacing) {
        auto [s, e] = clip(sp.start, sp.end);
        if (s >= e) continue;
        PangoAttribute* ls = pango_attr_letter_spacing_new(static_cast<int>(sp.perChar * PANGO_SCALE));
        ls->start_index = s;
        ls->end_index = e;
        pango_attr_list_insert(attrs, ls);
    }
    pango_layout_set_attributes(layout.get(), attrs);
    // The layout keeps its own reference to the list, so only the local one is released.
    pango_attr_list_unref(attrs);
    return layout;
}

// Gives the left edge of the character at a byte index, in pixels. An index at or past the end
// gives the right edge of the text instead, so one function serves both ends of a range.
double xAt(PangoLayout* layout, int index, int length) {
    if (index >= length) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return (logical.x + logical.width) / double(PANGO_SCALE);
    }
    PangoRectangle pos;
    pango_layout_index_to_pos(layout, index, &pos);
    // Pango reports a negative width for right-to-left characters; taking the smaller edge gives
    // the left side in both directions.
    return std::min(pos.x, pos.x + pos.width) / double(PANGO_SCALE);
}

double widthOf(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

// Counts characters rather than bytes, since `start` and `end` are byte offsets and a kanji takes
// several bytes.
int countChars(const std::string& s, int start, int end) {
    int n = 0;
    for (int i = start; i < end; i += utf8Length(s, i)) ++n;
    return n;
}

// Splits the markup into plain text and byte ranges: "a [[cat]] sat" becomes "a cat sat" with the
// mark 2 to 5. Everything later works on those offsets, so the plain text must not change
// afterwards.
void parseMarks(const std::string& text, LaidText& out) {
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "[[") == 0) {
            size_t end = text.find("]]", i + 2);
            if (end == std::string::npos) throw std::runtime_error("unclosed [[ in text: " + text);
            int start = static_cast<int>(out.plain.size());
            out.plain += text.substr(i + 2, end - i - 2);
            out.marks.emplace_back(start, static_cast<int>(out.plain.size()));
            i = end + 2;
        } else {
            out.plain += text[i++];
        }
    }
}

struct ParagraphRuby {
    std::vector<RubySpan> spans;  // absolute byte offsets
    std::vector<BaseSpacing> spacing;
};

// Looks up the readings of one paragraph and works out which bases must be spread to make room for
// them. Languages other than Japanese get an empty result.
ParagraphRuby furiganaOf(const LaidText& t, int start, int end, double rubySize) {
    ParagraphRuby out;
    if (t.lang != Lang::Japanese) return out;
    for (RubySpan span : Content::get().furigana().spansFor(t.plain.substr(start, end - start))) {
        // The lookup saw only the paragraph, so its offsets are moved to count from the start of
        // the whole text.
        span.start += start;
        span.end += start;
        out.spans.push_back(span);
    }
    for (const RubySpan& span : out.spans) {
        // A base that overlaps an active mark is drawn bold and may be wider, so it is measured
        // bold here as well.
        bool bold = t.marksActive && std::any_of(t.marks.begin(), t.marks.end(), [&](auto m) {
                        return m.first < span.end && m.second > span.start;
                    });
        LayoutPtr base = shape(t.lang, t.style, t.style.size, t.style.bold || bold, t.plain, span.start,
                               span.end, {}, false, nullptr, {});
        LayoutPtr reading = shape(t.lang, t.style, rubySize, false, span.reading, 0,
                                  static_cast<int>(span.reading.size()), {}, false, nullptr, {});
        // A reading may reach half the text size past each side of its kanji, over the kana
        // beside them, as Japanese books set it; only a longer one spreads the kanji apart.
        double extra = widthOf(reading.get()) - widthOf(base.get()) - kRubyOverhang * t.style.size;
        // At size 24, a 48 px base of two kanji under an 84 px reading leaves 84 - 48 - 24 = 12,
        // so each kanji gets 6 px. With a 60 px reading the result is negative and nothing is
        // spread.
        if (extra > 0)
            out.spacing.push_back(
                {span.start, span.end, extra / std::max(1, countChars(t.plain, span.start, span.end))});
    }
    return out;
}

// Both comparisons are strict: a line may break right before or after a mark but not within it,
// which keeps a marked phrase on one line as long as it fits.
bool insideMark(const LaidText& t, int offset) {
    for (auto [s, e] : t.marks)
        if (offset > s && offset < e) return true;
    return false;
}

}  // namespace

// Words and readings hold block positions of their own, not offsets from the line, so they have to
// move together with it.
void LaidLine::moveBy(double dx, double dy) {
    x += dx;
    top += dy;
    baseline += dy;
    bottom += dy;
    for (LaidWord& w : words) {
        w.x += dx;
        w.y += dy;
    }
    for (LaidRuby& r : ruby) {
        r.x += dx;
        r.baseline += dy;
    }
}

// Returns one box per mark, in the order of the marks. The box lies on the line where the mark
// begins and stops at that line's end; a mark that no line takes keeps a zero box, which
// drawLaidText() skips.
std::vector<MarkBox> LaidText::markBoxes() const {
    std::vector<MarkBox> out;
    for (auto [s, e] : marks) {
        MarkBox box;
        for (const LaidLine& line : lines) {
            if (s < line.start || s > line.end) continue;
            // A mark that begins exactly where this line ends belongs to the next one.
            if (s == line.end && e > s) continue;
            // No mark colour is passed because colour does not affect widths; the bold weight and
            // the spacing do.
            LayoutPtr l = shape(lang, style, style.size, style.bold, plain, line.start, line.end, marks,
                                marksActive, nullptr, spacing);
            int len = line.end - line.start;
            double x0 = xAt(l.get(), s - line.start, len),
                   x1 = xAt(l.get(), std::min(e, line.end) - line.start, len);
            box = {line.x + x0, line.baseline - ascentOf(lang) * style.size, x1 - x0,
                   (ascentOf(lang) + descentOf(lang)) * style.size};
            break;
        }
        out.push_back(box);
    }
    return out;
}

LaidText layoutText(Lang lang, const std::string& marked, const TextStyle& style, double wrapWidth,
                    bool marksActive) {
    LaidText t;
    t.lang = lang;
    t.style = style;
    t.marksActive = marksActive;
    t.wrapWidth = wrapWidth;
    parseMarks(marked, t);
    // Splits at line feeds, which belong to no paragraph: "ab\ncd" gives 0 to 2 and 3 to 5.
    for (size_t s = 0;;) {
        size_t e = t.plain.find('\n', s);
        t.paragraphs.emplace_back(static_cast<int>(s),
                                  static_cast<int>(e == std::string::npos ? t.plain.size() : e));
        if (e == std::string::npos) break;
        s = e + 1;
    }
    const double size = style.size;
    const double rubySize = size * kRubyScale;
    std::vector<ParagraphRuby> ruby;
    // A reading anywhere in the text gives every line the band, so lines with and without furigana
    // keep the same distance.
    bool anyRuby = style.reserveRuby && lang == Lang::Japanese;
    for (auto [ps, pe] : t.paragraphs) {
        ruby.push_back(furiganaOf(t, ps, pe, rubySize));
        if (!ruby.back().spans.empty()) anyRuby = true;
    }
    const double descent = descentOf(lang) * size, ascent = ascentOf(lang) * size;
    const double band = anyRuby ? kRubyBand * size : 0;
    t.rubySize = anyRuby ? rubySize : 0;
    t.pitch = size * style.lineSpacing;
    // At Japanese size 24 with spacing 1.3 the pitch would be 31.2, but ascent 21.6, descent 2.88
    // and band 12.48 need 36.96, so the larger value is used to keep readings clear of the line
    // above.
    if (anyRuby) t.pitch = std::max(t.pitch, ascent + descent + band);

    // The spacing of all paragraphs is kept in the result so that later shaping reproduces the
    // widths measured here.
    for (const ParagraphRuby& r : ruby) t.spacing.insert(t.spacing.end(), r.spacing.begin(), r.spacing.end());
    for (size_t p = 0; p < t.paragraphs.size(); ++p) {
        auto [ps, pe] = t.paragraphs[p];
        std::string para = t.plain.substr(ps, pe - ps);
        // The whole paragraph is shaped once as a single line, and candidate breaks are compared
        // by their x positions in it. The chosen lines are shaped again below for their final
        // widths.
        LayoutPtr whole = shape(lang, style, size, style.bold, t.plain, ps, pe, t.marks, marksActive, nullptr,
                                ruby[p].spacing);
        const int len = pe - ps;
        auto x = [&](int abs) { return xAt(whole.get(), abs - ps, len); };
        auto trimmedEnd = [&](int abs) {
            while (abs > ps && t.plain[abs - 1] == ' ') --abs;
            return abs;
        };
        std::vector<int> breaks;
        for (int b : breakOpportunities(lang, para))
            if (!insideMark(t, ps + b)) breaks.push_back(ps + b);
        // The paragraph's end is always a candidate, so the last line needs no special case, and
        // text without wrapping runs straight to it.
        breaks.push_back(pe);
        // Greedy: each line takes as many words (phrases) as fit.
        std::vector<std::pair<int, int>> ranges;
        for (int start = ps; start < pe || ranges.empty();) {
            int chosen = -1;
            for (int b : breaks) {
                if (b <= start) continue;
                // Trailing spaces do not count towards the width, so a word that fits without the
                // space after it stays on the line. Candidates are taken to ascend, so the first
                // that is too wide ends the search.
                if (wrapWidth > 0 && x(trimmedEnd(b)) - x(start) > wrapWidth + 0.5) break;
                chosen = b;
            }
            if (chosen < 0) {
                // Not even one word fits: break inside it, character by character, so that the
                // text still shows; the checks then report the broken word.
                chosen = start + utf8Length(t.plain, start);
                while (chosen < pe) {
                    int next = chosen + utf8Length(t.plain, chosen);
                    if (x(next) - x(start) > wrapWidth + 0.5) break;
                    chosen = next;
                }
                // Even then a line does not begin with closing punctuation or a small kana.
                while (chosen < pe && mayNotBeginLine(t.plain, chosen)) {
                    // Steps back one whole character: UTF-8 continuation bytes have the top bits
                    // 10, so the scan goes on until it meets a lead byte.
                    int back = chosen - 1;
                    while (back > start && (static_cast<unsigned char>(t.plain[back]) & 0xC0) == 0x80) --back;
                    // At least one character stays on the line; otherwise `start` would not
                    // advance and the loop would not end.
                    if (back <= start) break;
                    chosen = back;
                }
            }
            // Spaces at a wrap belong to neither line. With "ab cd" and a break at 3, this line
            // covers 0 to 2 and the next starts at 3.
            ranges.emplace_back(start, trimmedEnd(chosen));
            start = chosen;
            while (start < pe && t.plain[start] == ' ' && start != ps) ++start;
            if (start >= pe) break;
        }
        for (auto [ls, le] : ranges) {
            LaidLine line;
            line.start = ls;
            line.end = le;
            line.paragraph = static_cast<int>(p);
            line.paragraphStart = ls == ps;
            LayoutPtr l = shape(lang, style, size, style.bold, t.plain, ls, le, t.marks, marksActive, nullptr,
                                ruby[p].spacing);
            line.width = widthOf(l.get());
            // The count runs over all paragraphs, so a new paragraph simply follows at the same
            // pitch.
            double top = t.lines.size() * t.pitch;
            line.top = top;
            line.baseline = top + band + ascent;
            line.bottom = line.baseline + descent;
            // Words: the stretches between break opportunities.
            std::vector<int> cuts{ls};
            // Only breaks strictly inside the line cut it, as its two ends are added separately.
            for (int b : breaks)
                if (b > ls && b < le) cuts.push_back(b);
            cuts.push_back(le);
            for (size_t c = 0; c + 1 < cuts.size(); ++c) {
                // A word's box leaves out the spaces after it, and a stretch made only of spaces
                // yields no word.
                int ws = cuts[c], we = trimmedEnd(cuts[c + 1]);
                if (we <= ws) continue;
                double x0 = xAt(l.get(), ws - ls, le - ls), x1 = xAt(l.get(), we - ls, le - ls);
                line.words.push_back({ws, we, x0, line.baseline - ascent, x1 - x0, ascent + descent});
            }
            for (const RubySpan& span : ruby[p].spans) {
                if (span.start < ls || span.end > le) continue;
                double x0 = xAt(l.get(), span.start - ls, le - ls), x1 = xAt(l.get(), span.end - ls, le - ls);
                LayoutPtr r = shape(lang, style, rubySize, false, span.reading, 0,
                                    static_cast<int>(span.reading.size()), {}, false, nullptr, {});
                double rw = widthOf(r.get());
                // The reading is centred over its base: for a base from 30 to 54 and a reading 36
                // wide, it starts at 42 - 18 = 24 and reaches 6 px past each side.
                line.ruby.push_back(
                    {span.reading, (x0 + x1) / 2 - rw / 2, line.baseline - ascent - kRubyGap * size, rw});
            }
            t.lines.push_back(std::move(line));
        }
    }
    for (const LaidLine& line : t.lines) t.width = std::max(t.width, line.width);
    // Without wrapping, lines align within the widest one. With a wrap width of 300, a 200 px line
    // moves by 50 when centred and by 100 when set right.
    const double alignWidth = wrapWidth > 0 ? wrapWidth : t.width;
    for (LaidLine& line : t.lines) {
        double dx = style.align == Align::Center  ? (alignWidth - line.width) / 2
                    : style.align == Align::Right ? alignWidth - line.width
                                                  : 0;
        line.moveBy(dx, 0);
    }
    // The height ends at the last line's descent rather than a full pitch. Two English lines at
    // size 20 and spacing 1.3 give 26 + 24.4 = 50.4.
    t.height = t.lines.empty() ? 0 : t.lines.back().bottom;
    return t;
}

void drawLaidText(cairo_t* cr, const LaidText& t, double x, double y, TextLog* log) {
    const Palette& p = palette();
    const Color markColor = p.markText;
    if (t.marksActive) {
        // Highlights are painted before any glyphs, so that the text lies on top of them.
        for (const MarkBox& m : t.markBoxes()) {
            if (m.w <= 0) continue;
            // Only the word: the punctuation and spaces beside it stay on the panel's colour.
            fillRounded(cr, x + m.x - 1, y + m.y + 1, m.w + 2, m.h - 2, 6, p.markBg);
            cairo_rectangle(cr, x + m.x, y + m.y + m.h - 4, m.w, 2.5);
            setColor(cr, p.markLine);
            cairo_fill(cr);
        }
    }
    if (log) {
        DrawnText drawn{t.plain, {}};
        // Word boxes are logged in picture coordinates, so the block's position is added to each.
        for (const LaidLine& line : t.lines)
            for (const LaidWord& w : line.words)
                drawn.words.push_back({w.start, w.end, x + w.x, y + w.y, w.w, w.h});
        log->addText(std::move(drawn));
    }
    const double size = t.style.size;
    for (const LaidLine& line : t.lines) {
        if (line.end <= line.start) continue;
        LayoutPtr l = shape(t.lang, t.style, size, t.style.bold, t.plain, line.start, line.end, t.marks,
                            t.marksActive, &markColor, t.spacing);
        int unknown = pango_layout_get_unknown_glyphs_count(l.get());
        std::string text = t.lineText(line);
        // The test comes before this line is painted, but the highlights and earlier lines are
        // already on the surface when it throws.
        if (unknown > 0)
            throw std::runtime_error("fonts lack " + std::to_string(unknown) + " glyph(s) of: " + text);
        double pangoBaseline = pango_layout_get_baseline(l.get()) / double(PANGO_SCALE);
        setColor(cr, t.style.color);
        // Pango draws from the layout's top edge, so its own baseline is subtracted to put the
        // glyphs on the computed one. This keeps the line geometry independent of the font's
        // ascent.
        cairo_move_to(cr, x + line.x, y + line.baseline - pangoBaseline);
        pango_cairo_show_layout(cr, l.get());
        bool hasMark = false;
        // Ranges exclude their end, so a mark that only touches the line's edge does not count.
        for (auto [s, e] : t.marks)
            if (s < line.end && e > line.start) hasMark = true;
        if (log)
            log->add({text, fontFamily(t.lang), size, t.style.bold, hexOf(t.style.color),
                      (t.marksActive && hasMark) ? hexOf(markColor) : "", x + line.x, y + line.baseline});
        for (const LaidRuby& r : line.ruby) {
            LayoutPtr rl = shape(t.lang, t.style, t.rubySize, false, r.reading, 0,
                                 static_cast<int>(r.reading.size()), {}, false, nullptr, {});
            double rb = pango_layout_get_baseline(rl.get()) / double(PANGO_SCALE);
            setColor(cr, t.style.color);
            cairo_move_to(cr, x + r.x, y + r.baseline - rb);
            pango_cairo_show_layout(cr, rl.get());
            if (log) {
                LoggedLine entry{r.reading, fontFamily(t.lang), t.rubySize, false, hexOf(t.style.color), "",
                                 x + r.x,   y + r.baseline};
                // The flag lets readers of the log tell a reading from a line of body text.
                entry.ruby = true;
                log->add(entry);
            }
        }
    }
}

}  // namespace assets
