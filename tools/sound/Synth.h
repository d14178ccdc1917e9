// Synth: the building blocks of every generated sound: a sine table, a deterministic noise
// source, a one-pole filter, and the book's instruments, each a pure function of the time since
// its note began. Nothing here reads a clock or a random device, so the same build always gives
// the same samples.
#pragma once

#include <cstdint>

namespace sound {

/// sin(2 pi x) for any x, by table with linear interpolation (fast and the same on every run).
float sinCycle(double cycles);

/// MIDI note number to frequency (69 is A4, 440 Hz).
double midiToHz(double note);

/// xorshift32 noise in [-1, 1], seeded by the caller.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next();

  private:
    uint32_t state_;
};

/// A one-pole low-pass whose cut-off may change every sample.
class OnePole {
  public:
    float lowPass(float input, double cutoffHz);

  private:
    float state_ = 0;
};

/// Linear rise over `attack` seconds, then 1: keeps every note's start free of clicks.
float attackRamp(double t, double attack);

enum class Instrument {
    Bell,      // FM bell, long ring
    MusicBox,  // bright tine, quick decay
    Pad,       // soft chord bed, slow swell
    Bass,      // round low note
    Pluck,     // short arpeggio note
    Flute,     // breathy lead with a late vibrato
};

/// Seconds a note of this instrument keeps sounding after its gate closes.
double releaseTime(Instrument instrument);
/// The instrument's sample at `t` seconds after the note began, for a note of `gate` seconds.
/// Zero from gate + releaseTime on.
float instrumentSample(Instrument instrument, double frequency, double t, double gate);

}  // namespace sound
