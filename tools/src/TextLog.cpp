#include "TextLog.h"

namespace assets {

void TextLog::shift(double dx, double dy) {
    for (auto& l : lines_) {
        l.x += dx;
        l.baseline += dy;
    }
}

void TextLog::append(const TextLog& other, double dx, double dy) {
    for (LoggedLine l : other.lines_) {
        l.x += dx;
        l.baseline += dy;
        lines_.push_back(std::move(l));
    }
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
        if (l.ruby) out.back()["ruby"] = true;
    }
    return out;
}

}  // namespace assets
