// Voice: the robots' voice, espeak-ng (Debian: espeak-ng, libespeak-ng-dev) through its library,
// which reports where each word starts in the sound it makes. One voice setting per edition:
// espeak-ng's own voice of the language, pitched up and slowed down for young readers. The
// library keeps one global state, so one Voice serves one thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Lang.h"

namespace narration {

struct VoiceSettings {
    const char* voice;  // espeak-ng voice name
    int rate;           // words per minute (espeak-ng speaks 175 by default)
    int pitch;          // 0 to 100 (default 50)
    int range;          // pitch range, 0 to 100 (default 50)
    int wordGap;        // extra pause between words, in 10 ms
};

const VoiceSettings& voiceSettingsFor(assets::Lang lang);
/// The settings as one line, part of the cache key of every narration.
std::string describe(const VoiceSettings& settings);

struct WordEvent {
    int position = 0;  // code point of the spoken text where the word starts (0-based)
    double seconds = 0;
};

struct Utterance {
    std::vector<int16_t> samples;  // mono at sampleRate
    int sampleRate = 0;
    std::vector<WordEvent> words;
    std::vector<double> clauseEnds;  // seconds where a clause or sentence ends
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

class Voice {
  public:
    /// Starts espeak-ng; throws when its data cannot be found.
    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Speaks UTF-8 text with the edition's settings; throws when espeak-ng refuses.
    Utterance speak(assets::Lang lang, const std::string& text);

  private:
    int sampleRate_ = 0;
};

}  // namespace narration
