#include "WordTimes.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace narration {

namespace {

// The samples louder than this (of 32768) are voice; below it, a clause's pause.
constexpr int kVoiceLevel = 500;

// Whether the spoken word ends a clause: its last character is a comma, a full stop or the like.
bool endsClause(const std::string& text, const SpokenWord& word) {
    int index = 0;
    std::string last;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (index == word.last - 1) last = text.substr(i, len);
        ++index;
        i += len;
    }
    static const char* kMarks[] = {",", ".", "!", "?", ";", ":", "、", "。", "！", "？", "，", "："};
    return std::any_of(std::begin(kMarks), std::end(kMarks), [&](const char* m) { return last == m; });
}

// Where the voice is heard again after `t` (no later than `limit`).
double resumeAfter(const Utterance& u, double t, double limit) {
    size_t i = static_cast<size_t>(std::max(0.0, t) * u.sampleRate);
    const size_t end = std::min(u.samples.size(), static_cast<size_t>(limit * u.sampleRate));
    for (; i < end; ++i)
        if (std::abs(static_cast<int>(u.samples[i])) > kVoiceLevel)
            return std::min(limit, double(i) / u.sampleRate);
    return limit;
}

}  // namespace

std::vector<WordTime> wordTimes(const SpeechText& speech, const Utterance& u) {
    const std::vector<SpokenWord>& words = speech.words;
    const size_t n = words.size();
    const double seconds = u.seconds();
    std::vector<std::optional<double>> start(n);
    std::optional<double> latest;
    for (size_t i = 0; i < n; ++i) {
        for (const WordEvent& e : u.words) {
            if (e.position < words[i].first || e.position >= words[i].last) continue;
            // A word reported no later than the one before it was run together with it.
            if ((latest && e.seconds <= *latest) || e.seconds > seconds) continue;
            if (!start[i] || e.seconds < *start[i]) start[i] = e.seconds;
        }
        if (start[i]) latest = *start[i];
    }
    auto length = [&](size_t k) { return std::max(1, words[k].last - words[k].first); };
    std::vector<WordTime> out(n);
    const double lastClauseEnd = u.clauseEnds.empty() ? seconds : std::min(seconds, u.clauseEnds.back());
    for (size_t i = 0; i < n;) {
        if (start[i]) {
            out[i].start = *start[i];
            ++i;
            continue;
        }
        // Words i..to-1 have no event: with the known word before them (if any) they share the
        // time up to the next known word, clause by clause.
        const size_t from = i == 0 ? 0 : i - 1;
        size_t to = i;
        while (to < n && !start[to]) ++to;
        const double begin = i == 0 ? 0.0 : out[from].start;
        const double finish = to < n ? *start[to] : std::max(begin, lastClauseEnd);
        std::vector<double> ends;
        for (double c : u.clauseEnds)
            if (c > begin && c < finish) ends.push_back(c);
        size_t k = from;
        double groupStart = begin;
        for (size_t g = 0; k < to; ++g) {
            // The group runs to the word that ends the g-th clause inside the span (or to the end).
            size_t last = k;
            if (g < ends.size())
                while (last + 1 < to && !endsClause(speech.text, words[last])) ++last;
            else
                last = to - 1;
            const double groupEnd = g < ends.size() ? ends[g] : finish;
            int total = 0;
            for (size_t j = k; j <= last; ++j) total += length(j);
            double t = groupStart;
            for (size_t j = k; j <= last; ++j) {
                if (!(j == from && start[j])) out[j].start = t;
                t += (groupEnd - groupStart) * length(j) / total;
            }
            k = last + 1;
            if (g < ends.size()) groupStart = resumeAfter(u, ends[g], finish);
        }
        i = to;
    }
    for (size_t k = 0; k < n; ++k) {
        const double next = k + 1 < n ? out[k + 1].start : seconds;
        double end = next;
        for (double c : u.clauseEnds)
            if (c > out[k].start && c < end) end = c;
        out[k].end = std::max(out[k].start, end);
    }
    return out;
}

}  // namespace narration
