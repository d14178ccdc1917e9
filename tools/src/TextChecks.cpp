/*
 * Inspects a finished LaidText and reports faults without changing it. lineBreakFault() and
 * overflowOf() return their findings, so a caller can try another size, while checkLineBreaks()
 * and checkFits() turn the same findings into a TextFault. Line offsets are bytes in the whole
 * text and are made relative to the paragraph before the break rules see them.
 */
#include "TextChecks.h"

#include <algorithm>
#include <cmath>

#include "LineBreaks.h"

namespace assets {

namespace {

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

}  // namespace

std::string lineBreakFault(const LaidText& t) {
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const LaidLine& line = t.lines[i];
        const std::string text = t.lineText(line);
        const std::string where = "line " + std::to_string(i + 1) + " " + quoted(text);
        // The ideographic space U+3000 takes three bytes in UTF-8, hence the comparison of three.
        if (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text.compare(0, 3, "\u3000") == 0))
            return where + " begins with a space";
        // A paragraph's first line follows a deliberate break, so only the space rule applies to
        // it.
        if (line.paragraphStart) continue;
        auto [ps, pe] = t.paragraphs[line.paragraph];
        const std::string before = t.plain.substr(ps, line.start - ps);
        if (t.lang == Lang::Japanese) {
            const std::string para = t.plain.substr(ps, pe - ps);
            std::vector<int> allowed = breakOpportunities(t.lang, para);
            int at = line.start - ps;
            if (mayNotBeginLine(para, at))
                return where + " begins with a character that may not begin a line";
            // The fault lies at the end of the previous line, whose number counted from one is i.
            if (mayNotEndLine(para, at)) return "line " + std::to_string(i) + " ends with an opening bracket";
            // The binary search relies on breakOpportunities() returning ascending offsets.
            if (!std::binary_search(allowed.begin(), allowed.end(), at))
                return "a phrase is broken between lines " + std::to_string(i) + " and " +
                       std::to_string(i + 1) + ": " +
                       quoted(before.substr(before.size() > 12 ? before.size() - 12 : 0)) + " / " +
                       quoted(text);
        } else if (before.empty() || before.back() != ' ') {
            // Both halves of the broken word are cut out for the message, from the last space
            // before the break to the first space after it.
            size_t wordStart = before.rfind(' ');
            std::string head = before.substr(wordStart == std::string::npos ? 0 : wordStart + 1);
            std::string tail = text.substr(0, text.find(' '));
            return "a word is broken between lines " + std::to_string(i) + " and " + std::to_string(i + 1) +
                   ": " + quoted(head) + " / " + quoted(tail);
        }
    }
    return "";
}

void checkLineBreaks(const LaidText& t) {
    std::string fault = lineBreakFault(t);
    if (!fault.empty()) throw TextFault(fault + " in: " + t.plain);
}

double overflowOf(const LaidText& t, double w, double h) {
    double over = 0;
    for (const LaidLine& line : t.lines) {
        over = std::max(over, line.x + line.width - w);
        over = std::max(over, -line.x);
    }
    over = std::max(over, t.height - h);
    // Up to half a pixel is forgiven, as in the wrapping: a line of 300.4 fits a width of 300, and
    // one of 301 overflows by 1.
    return over > 0.5 ? over : 0;
}

void checkFits(const LaidText& t, double w, double h) {
    double over = overflowOf(t, w, h);
    if (over > 0)
        throw TextFault("text overflows its " + std::to_string(int(std::lround(w))) + " x " +
                        std::to_string(int(std::lround(h))) + " box by " +
                        std::to_string(int(std::ceil(over))) + " px at " + std::to_string(int(t.style.size)) +
                        " px: " + t.plain);
}

}  // namespace assets
