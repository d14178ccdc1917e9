// LoopSequencer: writes notes into a stereo buffer that is one period of an endless loop. A note
// that rings past the end carries on at the start, and the echo is computed around the circle
// as well, so the last sample leads into the first exactly as any two neighbours do.
#pragma once

#include <cstddef>

#include "AudioBuffer.h"
#include "Synth.h"

namespace sound {

class LoopSequencer {
  public:
    /// `frames` is the loop's exact length; `beatSeconds` the length of one beat.
    LoopSequencer(size_t frames, double beatSeconds);

    /// A note at `beat` (may be fractional) lasting `beats`, at MIDI `note`, with gain and pan
    /// (-1 left to 1 right).
    void note(Instrument instrument, double beat, double beats, double midiNote, float gain, float pan = 0);
    /// A chord: every note at the same time.
    void chord(Instrument instrument, double beat, double beats, std::initializer_list<double> notes,
               float gain, float spread = 0.4f);

    /// A circular stereo echo: taps `delayBeats` apart, each `feedback` times the last, alternating sides.
    void echo(double delayBeats, float feedback, int taps, float wet);
    /// Scales the loop so that its loudest sample is `peak`; returns the loop.
    AudioBuffer finish(float peak);

    double beatSeconds() const { return beat_; }

  private:
    AudioBuffer buffer_;
    double beat_;
};

}  // namespace sound
