/*
 * Mixes notes into a stereo buffer of fixed length that is treated as a circle: whatever runs past
 * the end continues at the start, so the result loops without a cut. note and chord add to the
 * mix, echo repeats what is there when it is called, and finish scales the mix and gives it away,
 * so it comes last.
 */
#include "LoopSequencer.h"

#include <algorithm>
#include <cmath>

namespace sound {

LoopSequencer::LoopSequencer(size_t frames, double beatSeconds) : buffer_(2, frames), beat_(beatSeconds) {}

void LoopSequencer::note(Instrument instrument, double beat, double beats, double midiNote, float gain,
                         float pan) {
    const size_t n = buffer_.frames();
    if (n == 0) return;
    const double f = midiToHz(midiNote);
    const double gate = beats * beat_;
    // The note rings for its release after the gate, but never longer than the loop, so it cannot
    // overlap itself.
    const size_t length =
        std::min(n, static_cast<size_t>(std::ceil((gate + releaseTime(instrument)) * kSampleRate)));
    // A beat past the end wraps round. In a 4 s loop with half-second beats, beat 7 starts at
    // frame 154350 of 176400; a note lasting 1 s spends its last 22050 frames at the beginning.
    // Beats must not be negative, because the result is cast to unsigned.
    const size_t start = static_cast<size_t>(std::llround(beat * beat_ * kSampleRate)) % n;
    // Equal-power pan.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * M_PI / 4;
    // Centre gives 0.71 on each side, and the squares of the two gains always add up to gain
    // squared.
    const float gl = gain * static_cast<float>(std::cos(angle)),
                gr = gain * static_cast<float>(std::sin(angle));
    for (size_t i = 0; i < length; ++i) {
        float s = instrumentSample(instrument, f, static_cast<double>(i) / kSampleRate, gate);
        size_t at = (start + i) % n;
        buffer_.at(at, 0) += s * gl;
        buffer_.at(at, 1) += s * gr;
    }
}

// Spreads the notes evenly from -spread to +spread in list order: three notes at 0.6 sit at -0.6,
// 0 and 0.6. A single note stays in the centre, which also avoids dividing by zero. The gain
// applies to each note, not to the chord as a whole.
void LoopSequencer::chord(Instrument instrument, double beat, double beats,
                          std::initializer_list<double> notes, float gain, float spread) {
    const size_t count = notes.size();
    size_t i = 0;
    for (double m : notes) {
        float pan =
            count > 1 ? spread * (2.0f * static_cast<float>(i) / static_cast<float>(count - 1) - 1.0f) : 0;
        note(instrument, beat, beats, m, gain, pan);
        ++i;
    }
}

void LoopSequencer::echo(double delayBeats, float feedback, int taps, float wet) {
    const size_t n = buffer_.frames();
    if (n == 0) return;
    const size_t delay = static_cast<size_t>(std::llround(delayBeats * beat_ * kSampleRate)) % n;
    // Every tap reads this copy, so echoes already added are not echoed again. With wet 0.3 and
    // feedback 0.5 the taps have gains 0.3, 0.15 and 0.075.
    const AudioBuffer dry = buffer_;
    float g = wet;
    for (int k = 1; k <= taps; ++k, g *= feedback) {
        const size_t shift = (delay * static_cast<size_t>(k)) % n;
        // Odd taps cross sides: a gentle ping-pong.
        const bool cross = (k % 2) == 1;
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned subtraction from going below zero.
            size_t from = (i + n - shift) % n;
            buffer_.at(i, 0) += g * dry.at(from, cross ? 1 : 0);
            buffer_.at(i, 1) += g * dry.at(from, cross ? 0 : 1);
        }
    }
}

AudioBuffer LoopSequencer::finish(float peak) {
    float loudest = 0;
    for (float s : buffer_.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0) {
        const float scale = peak / loudest;
        for (float& s : buffer_.samples) s *= scale;
    }
    // A member is not moved on return by itself; without std::move the whole buffer would be
    // copied.
    return std::move(buffer_);
}

}  // namespace sound
