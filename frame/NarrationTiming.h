// NarrationTiming: the timing file of a narration ("Sound/Narration/HB_2_1_kr.timing", beside its
// sound): each word of the text read, in reading order, with its start and end in the sound and
// its box in the picture where it is drawn. docs/narration-format.md describes the lines. The
// narration generator writes it; the book reads it to light the words as they are spoken. Plain
// C++ without the engine, so the generator builds it too.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct NarrationWord {
    double start = 0, end = 0;         // seconds from the sound's start; lit while start <= t < end
    float x = 0, y = 0, w = 0, h = 0;  // picture pixels, y measured down from the picture's top
    std::string text;
};

struct NarrationTiming {
    static constexpr int kFormat = 1;

    std::string sound;    // the sound's asset name
    std::string speech;   // a digest of what was spoken and how (the generator's cache key)
    double duration = 0;  // seconds
    std::vector<NarrationWord> words;

    /// The word lit at `t` seconds, or -1 between words, before the first and after the last.
    int wordAt(double t) const;
};

/// Reads a timing file's text; nothing, with the line and the fault in `error`, when a line is bad,
/// a word runs backwards or past the end, or a field is missing.
std::optional<NarrationTiming> parseNarrationTiming(const std::string& text, std::string& error);
/// The text of a timing file (times to the millisecond, boxes to a tenth of a pixel).
std::string formatNarrationTiming(const NarrationTiming& timing);
