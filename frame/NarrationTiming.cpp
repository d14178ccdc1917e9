/*
 * Reads and writes the line-based timing text and finds the word for a moment in the sound.
 * parseNarrationTiming accepts a text only as a whole: the first fault ends it with a message and
 * no result. It also makes sure that the words are in time order, which wordAt relies on.
 * formatNarrationTiming writes the same keys, so a change to a line's layout has to be made in
 * both.
 */
#include "frame/NarrationTiming.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double kSlack = 0.0005;  // the rounding of times written to the millisecond

bool isFinite(double v) {
    return std::isfinite(v);
}

// The rest of the line after `count` fields and the space that follows them.
std::string restAfterFields(const std::string& line, int count) {
    // A word's text may hold spaces, so it is cut from the raw line instead of being read as a
    // field: after 7 fields, "word 0.5 0.9 10 20 30 40 New York" leaves "New York". Too few fields
    // give an empty string, which the caller rejects.
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find(' ', at);
        if (at == std::string::npos) return {};
        while (at < line.size() && line[at] == ' ') ++at;
    }
    return line.substr(at);
}

}  // namespace

int NarrationTiming::wordAt(double t) const {
    // Few words (a page holds under a hundred): a straight walk is clear and quick enough.
    for (size_t i = 0; i < words.size(); ++i) {
        // The words are in time order, so the first one that starts after t proves a gap. With
        // words at 0.5 to 0.9 and 1.2 to 1.6, t = 0.9 gives -1 and t = 1.2 gives 1.
        if (t < words[i].start) return -1;
        if (t < words[i].end) return static_cast<int>(i);
    }
    return -1;
}

std::optional<NarrationTiming> parseNarrationTiming(const std::string& text, std::string& error) {
    NarrationTiming timing;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool sawFormat = false, sawDuration = false;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that the number in an error is
        // the line's place in the text.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        // The first line that is neither blank nor a comment must name the format; nothing else is
        // read before it is known.
        if (!sawFormat) {
            int format = 0;
            if (key != "narration" || !(fields >> format)) return fail("not a narration timing file");
            if (format != NarrationTiming::kFormat)
                return fail("format " + std::to_string(format) + " is unknown");
            sawFormat = true;
        } else if (key == "sound") {
            if (!(fields >> timing.sound)) return fail("sound without a name");
        } else if (key == "speech") {
            if (!(fields >> timing.speech)) return fail("speech without a digest");
        } else if (key == "duration") {
            if (!(fields >> timing.duration) || !isFinite(timing.duration) || timing.duration < 0)
                return fail("bad duration");
            sawDuration = true;
        } else if (key == "word") {
            NarrationWord w;
            if (!(fields >> w.start >> w.end >> w.x >> w.y >> w.w >> w.h))
                return fail("a word needs 6 numbers");
            w.text = restAfterFields(line, 7);
            if (w.text.empty()) return fail("a word without its text");
            if (!isFinite(w.start) || !isFinite(w.end) || w.start < 0 || w.end < w.start)
                return fail("the word \"" + w.text + "\" ends before it starts");
            // Words may touch, and overlap by up to half a millisecond: after an end at 1.235, a
            // start at 1.2346 passes and 1.234 fails.
            if (!timing.words.empty() && w.start + kSlack < timing.words.back().end)
                return fail("the word \"" + w.text + "\" starts before the word before it ends");
            if (!isFinite(w.x) || !isFinite(w.y) || !isFinite(w.w) || !isFinite(w.h) || w.w < 0 || w.h < 0)
                return fail("the word \"" + w.text + "\" has a bad box");
            timing.words.push_back(std::move(w));
        } else {
            return fail("unknown line \"" + key + "\"");
        }
    }
    if (!sawFormat) {
        error = "empty file";
        return std::nullopt;
    }
    if (timing.sound.empty() || !sawDuration) {
        error = "no sound or no duration";
        return std::nullopt;
    }
    // Checked after the loop because the duration line may follow the words. The last word is
    // enough, as the order was checked on the way.
    if (!timing.words.empty() && timing.words.back().end > timing.duration + kSlack) {
        error = "the last word ends after the sound";
        return std::nullopt;
    }
    return timing;
}

std::string formatNarrationTiming(const NarrationTiming& timing) {
    std::string out =
        "# Astrelle narration timing: word START END X Y W H TEXT (seconds; picture pixels, y down)\n";
    char buf[160];
    std::snprintf(buf, sizeof buf, "narration %d\n", NarrationTiming::kFormat);
    out += buf;
    out += "sound " + timing.sound + "\n";
    // Left out when empty, since the parser refuses a speech line without a value.
    if (!timing.speech.empty()) out += "speech " + timing.speech + "\n";
    std::snprintf(buf, sizeof buf, "duration %.3f\n", timing.duration);
    out += buf;
    for (const NarrationWord& w : timing.words) {
        std::snprintf(buf, sizeof buf, "word %.3f %.3f %.1f %.1f %.1f %.1f ", w.start, w.end, w.x, w.y, w.w,
                      w.h);
        out += buf;
        out += w.text + "\n";
    }
    return out;
}
