/*
 * Sets paragraphs as wrapped lines in a column and moves them until their marked words lie on
 * given rectangles. drawColumn lays out every paragraph, stacks the blocks, shifts them for the
 * pins and the window's edge, then checks the result and only then draws, so a throw leaves the
 * picture untouched. columnHeight measures such blocks without drawing. Both keep room for
 * furigana on their lines, so the measured height follows the same line grid as the drawn one.
 */
#include "art/TextColumn.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Palette.h"
#include "TextChecks.h"
#include "TextLayout.h"

namespace assets {

namespace {

// Steps two characters past each find, so marks never overlap: "[[[" counts as one and "[[[[" as
// two. drawColumn numbers the marked words by this count.
int countMarks(const std::string& s) {
    int n = 0;
    for (size_t i = s.find("[["); i != std::string::npos; i = s.find("[[", i + 2)) ++n;
    return n;
}

std::string cut(const std::string& s) {
    if (s.size() <= 60) return s;
    // 57 bytes and three dots make 60. The loop steps back while the cut would fall on a UTF-8
    // continuation byte: after one ASCII letter and then three-byte characters, 57 lies inside one
    // and the cut moves to 55.
    size_t end = 57;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end) + "...";
}

// A small chevron in the window's lower right corner: the text goes on below.
void drawMoreCue(cairo_t* cr, double right, double bottom) {
    const double cx = right - 22, cy = bottom - 11;
    fillCircle(cr, cx, cy, 10, palette().accent.withAlpha(0.9));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 5, cy - 2.5);
    cairo_line_to(cr, cx, cy + 3);
    cairo_line_to(cr, cx + 5, cy - 2.5);
    setColor(cr, palette().textOnDark);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

double columnHeight(Lang lang, const std::vector<std::string>& paragraphs, const TextStyle& style,
                    double width) {
    double h = 0;
    for (const std::string& p : paragraphs) {
        if (p.empty()) continue;
        TextStyle gridStyle = style;
        gridStyle.reserveRuby = true;
        LaidText t = layoutText(lang, p, gridStyle, width, false);
        h += t.lines.size() * t.pitch;
    }
    // The last line ends at its box, not a whole pitch below.
    if (h > 0) {
        TextStyle gridStyle = style;
        gridStyle.reserveRuby = true;
        LaidText last = layoutText(lang, paragraphs.back(), gridStyle, width, false);
        // With three lines at a pitch of 40 and a last box 30 high, 120 becomes 110.
        h -= last.pitch - (last.lines.empty() ? 0 : last.lines.back().bottom - last.lines.back().top);
    }
    return h;
}

ColumnResult drawColumn(cairo_t* cr, Lang lang, const std::vector<std::string>& paragraphs,
                        const TextStyle& style, const ColumnFrame& frame, const std::vector<Pin>& pins,
                        TextLog* log) {
    const bool active = !pins.empty();
    // One line grid for the whole column: every line keeps room for furigana.
    TextStyle gridStyle = style;
    gridStyle.reserveRuby = true;
    std::vector<LaidText> blocks;
    std::vector<int> firstMark;
    int marks = 0;
    for (const std::string& p : paragraphs) {
        blocks.push_back(layoutText(lang, p, gridStyle, frame.width, active));
        checkLineBreaks(blocks.back());
        // Holds the column-wide number of each paragraph's first marked word: paragraphs with 2, 0
        // and 1 marks give 0, 2 and 2, so pin 2 goes to the third.
        firstMark.push_back(marks);
        marks += countMarks(p);
    }
    // Flow: each block below the last, starting at the frame's top.
    double y = frame.top;
    for (LaidText& b : blocks) {
        for (LaidLine& l : b.lines) l.moveBy(frame.x, y);
        y += b.lines.size() * b.pitch;
    }
    auto shiftFrom = [&](size_t block, double dy) {
        for (size_t i = block; i < blocks.size(); ++i)
            for (LaidLine& l : blocks[i].lines) l.moveBy(0, dy);
    };
    // Pins: the first moves the whole column, each later one its own paragraph and the rest.
    double dx = 0;
    bool shifted = false;
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (size_t m = 0; firstMark[i] + m < pins.size(); ++m) {
            // Read again for each mark, because the shift for the mark before may have moved the
            // lines.
            std::vector<MarkBox> boxes = blocks[i].markBoxes();
            if (m >= boxes.size()) break;
            const size_t global = firstMark[i] + m;
            const double need = pins[global].cy() - (boxes[m].y + boxes[m].h / 2);
            // The first pin may move the column up or down, paragraphs before it included. Later
            // ones only push down, since moving up could run into the paragraph above.
            if (!shifted) {
                shiftFrom(0, need);
                if (frame.blockMayShift) {
                    double left = frame.x, right = 0;
                    for (const LaidText& b : blocks)
                        for (const LaidLine& l : b.lines) {
                            left = std::min(left, l.x);
                            right = std::max(right, l.x + l.width);
                        }
                    // The bounds keep the lines within the picture: with left 20, right 300 and
                    // limitW 400, dx stays in -20..100. The inner max keeps the upper bound from
                    // falling below the lower one, which std::clamp does not allow.
                    dx = std::clamp(pins[global].cx() - (boxes[m].x + boxes[m].w / 2), -left,
                                    std::max(-left, frame.limitW - right));
                }
                shifted = true;
            } else if (need > 0) {
                shiftFrom(i, need);
            }
        }
        // A paragraph that would straddle the window's edge starts below it.
        if (frame.windowH > 0 && !blocks[i].lines.empty()) {
            // Only the first line is tested: at 490..520 with the edge at 500, this paragraph and
            // those after it move down 10. It comes after the paragraph's pins, so a word pushed
            // off its pin fails the check below.
            const LaidLine& first = blocks[i].lines.front();
            if (first.top < frame.windowH && first.bottom > frame.windowH)
                shiftFrom(i, frame.windowH - first.top);
        }
    }
    if (dx != 0)
        for (LaidText& b : blocks)
            for (LaidLine& l : b.lines) l.moveBy(dx, 0);

    ColumnResult result;
    result.pinned.resize(pins.size());
    double over = 0, lowest = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::vector<MarkBox> boxes = blocks[i].markBoxes();
        for (size_t m = 0; m < boxes.size(); ++m) {
            size_t global = firstMark[i] + m;
            if (global >= pins.size()) continue;
            const MarkBox& b = boxes[m];
            const Pin& pin = pins[global];
            if (pin.cx() < b.x || pin.cx() > b.x + b.w || pin.cy() < b.y || pin.cy() > b.y + b.h)
                throw TextFault("marked word " + std::to_string(global + 1) + " lies at x " +
                                std::to_string(int(b.x)) + ".." + std::to_string(int(b.x + b.w)) + ", y " +
                                std::to_string(int(b.y)) + ".." + std::to_string(int(b.y + b.h)) +
                                "; its rectangle's centre (" + std::to_string(int(pin.cx())) + ", " +
                                std::to_string(int(pin.cy())) + ") is outside: " + cut(paragraphs[i]));
            result.pinned[global] = b;
        }
        for (const LaidLine& l : blocks[i].lines) {
            over = std::max({over, -l.top, l.x + l.width - frame.limitW, -l.x});
            if (frame.limitH > 0) over = std::max(over, l.bottom - frame.limitH);
            lowest = std::max(lowest, l.bottom);
        }
    }
    if (over > 0.5)
        throw TextFault("text overflows its picture by " + std::to_string(int(std::ceil(over))) +
                        " px: " + cut(paragraphs.front()));
    for (const LaidText& b : blocks) drawLaidText(cr, b, 0, 0, log);
    if (frame.windowH > 0 && lowest > frame.windowH + 0.5) drawMoreCue(cr, frame.limitW, frame.windowH);
    result.bottom = lowest;
    return result;
}

}  // namespace assets
