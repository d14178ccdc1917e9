// NarrationWriter: makes one narration: the spoken sound (MP3 through LAME, mono at the voice's
// rate) and its timing file (frame/NarrationTiming.h) with each word's interval and drawn box.
// What is spoken and how is digested into the timing file; when an earlier run left a narration
// with the same digest, its sound and times are kept and only the boxes are written anew, so an
// incremental build speaks nothing twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "NarrationPlan.h"
#include "Voice.h"
#include "WordTimes.h"

namespace narration {

/// The pause between two texts of one narration (the paragraphs of a text page).
inline constexpr double kParagraphPause = 0.5;

struct SpokenNarration {
    const NarrationJob* job = nullptr;
    std::string digest;
    bool kept = false;             // an earlier run's sound and times still hold
    std::vector<int16_t> samples;  // the new sound, when not kept
    int sampleRate = 0;
    double seconds = 0;
    std::vector<WordTime> times;  // one per word of the job's texts, in order
};

/// The digest of what a job speaks and how.
std::string speechDigest(const NarrationJob& job);

/// Speaks a job (or finds that an earlier run did) into `outDir`. Throws when a word gets no time.
SpokenNarration speak(Voice& voice, const NarrationJob& job, const std::string& outDir);

/// Writes the sound (unless kept) and the timing file. False with `error` on failure.
bool write(const SpokenNarration& spoken, const std::string& outDir, std::string& error);

}  // namespace narration
