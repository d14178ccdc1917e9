/*
 * Carries the lines and word boxes logged while a part was drawn on its own to where the part
 * lands, merges them into another log, and writes the final places as JSON.
 */
#include "TextLog.h"

namespace assets {

namespace {
void moveWords(DrawnText& text, double dx, double dy) {
    for (DrawnWord& w : text.words) {
        w.x += dx;
        w.y += dy;
    }
}
}  // namespace

void TextLog::shift(double dx, double dy) {
    for (auto& l : lines_) {
        l.x += dx;
        l.baseline += dy;
    }
    for (DrawnText& t : texts_) moveWords(t, dx, dy);
}

void TextLog::append(const TextLog& other, double dx, double dy) {
    // Each entry is copied and the copy moved, so `other` keeps its own coordinates. It must be a
    // different log: growing the vector being looped over would invalidate the loop.
    for (LoggedLine l : other.lines_) {
        l.x += dx;
        l.baseline += dy;
        lines_.push_back(std::move(l));
    }
    for (DrawnText t : other.texts_) {
        moveWords(t, dx, dy);
        texts_.push_back(std::move(t));
    }
    // One read-aloud part marks the whole picture; merging a silent part never clears the mark.
    readAloud_ = readAloud_ || other.readAloud_;
}

nlohmann::json TextLog::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& l : lines_) {
        out.push_back({{"text", l.text},
                       {"family", l.family},
                       {"size", l.size},
                       {"bold", l.bold},
                       {"color", l.color},
                       {"markColor", l.markColor},
                       {"x", l.x},
                       {"baseline", l.baseline}});
        // Written only when true, so a reader must take a missing key as false.
        if (l.ruby) out.back()["ruby"] = true;
    }
    return out;
}

nlohmann::json TextLog::textsToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const DrawnText& t : texts_) {
        nlohmann::json words = nlohmann::json::array();
        for (const DrawnWord& w : t.words) words.push_back({w.start, w.end, w.x, w.y, w.w, w.h});
        out.push_back({{"plain", t.plain}, {"words", words}});
    }
    return out;
}

}  // namespace assets
