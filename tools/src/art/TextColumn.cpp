#include "art/TextColumn.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets {

namespace {

struct Line {
    std::string text;   // with marks
    int firstMark = 0;  // global index of the line's first mark
    int marks = 0;
    double x = 0, y = 0;
    bool pinned = false;
    int pinMark = 0;  // the global index of the mark that placed the line
    int pinBox = 0;   // that mark's index within the line
};

int countMarks(const std::string& s) {
    int n = 0;
    for (size_t i = s.find("[["); i != std::string::npos; i = s.find("[[", i + 2)) ++n;
    return n;
}

std::vector<Line> splitLines(Lang lang, const std::vector<std::string>& paragraphs, const TextStyle& style,
                             double width) {
    std::vector<Line> lines;
    int mark = 0;
    for (const std::string& para : paragraphs) {
        if (para.empty()) {
            lines.push_back({"", mark, 0});
            continue;
        }
        for (std::string& l : wrapLines(lang, para, style, width)) {
            int n = countMarks(l);
            lines.push_back({l, mark, n});
            mark += n;
        }
    }
    return lines;
}

}  // namespace

double columnHeight(Lang lang, const std::vector<std::string>& paragraphs, const TextStyle& style,
                    double width) {
    return splitLines(lang, paragraphs, style, width).size() * style.size * style.lineSpacing;
}

ColumnResult drawColumn(cairo_t* cr, Lang lang, const std::vector<std::string>& paragraphs,
                        const TextStyle& style, double x, double top, double width,
                        const std::vector<Pin>& pins, TextLog* log, double limitW, double limitH) {
    std::vector<Line> lines = splitLines(lang, paragraphs, style, width);
    const double pitch = style.size * style.lineSpacing;
    // Pinned lines first.
    std::vector<int> pinnedIdx;
    ColumnResult result;
    result.pinned.resize(pins.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        l.x = x;
        l.y = top + i * pitch;
        for (int m = 0; m < l.marks; ++m) {
            int global = l.firstMark + m;
            if (global >= static_cast<int>(pins.size())) continue;
            TextBlock b = measureText(lang, l.text, style, -1, true);
            const MarkBox& box = b.marks.at(m);
            const Pin& pin = pins[global];
            if (!l.pinned) {
                l.pinMark = global;
                l.pinBox = m;
                // A pinned line may slide back inside the picture as long as its word still covers the pin.
                l.x = std::clamp(pin.cx() - (box.x + box.w / 2), 0.0, std::max(0.0, limitW - b.width));
                l.y = pin.cy() - (box.y + box.h / 2);
                l.pinned = true;
                pinnedIdx.push_back(static_cast<int>(i));
            }
        }
    }
    if (pinnedIdx.size() == 1) {
        // One pinned line: the other lines follow its left edge where they fit, so they read as one block.
        double alignX = lines[pinnedIdx.front()].x;
        for (Line& l : lines) {
            if (l.pinned || l.text.empty()) continue;
            double w = measureText(lang, plainText(l.text), style).width;
            l.x = std::max(x, std::min(alignX, limitW - w));
        }
    }
    if (!pinnedIdx.empty()) {
        int first = pinnedIdx.front(), last = pinnedIdx.back();
        for (int i = 0; i < first; ++i) lines[i].y = lines[first].y - (first - i) * pitch;
        for (size_t i = last + 1; i < lines.size(); ++i) lines[i].y = lines[last].y + (i - last) * pitch;
        for (size_t k = 0; k + 1 < pinnedIdx.size(); ++k) {
            int a = pinnedIdx[k], b = pinnedIdx[k + 1];
            for (int i = a + 1; i < b; ++i)
                lines[i].y = lines[a].y + (lines[b].y - lines[a].y) * (i - a) / (b - a);
        }
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].y - lines[i - 1].y < style.size * 1.05)
            throw std::runtime_error("pinned words crowd the lines around: " + lines[i].text);
    }
    for (const Line& l : lines) {
        if (l.text.empty()) continue;
        bool active = l.pinned;
        std::string text = active ? l.text : plainText(l.text);
        TextBlock b = measureText(lang, text, style, -1, active);
        double x = l.x;
        if (l.pinned) {
            const Pin& pin = pins[l.pinMark];
            const MarkBox& box = b.marks.at(l.pinBox);
            if (pin.cx() < x + box.x || pin.cx() > x + box.x + box.w)
                throw std::runtime_error("marked word cannot reach its pin: " + plainText(l.text));
        }
        if (x < -0.5 || x + b.width > limitW + 0.5 || l.y < -0.5 ||
            (limitH > 0 && l.y + b.height > limitH + 0.5))
            throw std::runtime_error("line leaves its picture (x " + std::to_string(int(l.x)) + ", y " +
                                     std::to_string(int(l.y)) + "): " + plainText(l.text));
        TextBlock drawn = drawText(cr, lang, text, style, x, l.y, -1, log, active);
        for (int m = 0; m < l.marks && active; ++m) {
            int global = l.firstMark + m;
            if (global < static_cast<int>(pins.size())) result.pinned[global] = drawn.marks.at(m);
        }
        result.bottom = std::max(result.bottom, l.y + b.height);
    }
    return result;
}

}  // namespace assets
