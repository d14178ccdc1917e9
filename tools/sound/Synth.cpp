/*
 * Computes single samples of the book's instruments from the time since a note began.
 * instrumentSample multiplies sums of sine partials by an attack ramp, decays and a release, all
 * in seconds, while sinCycle takes its phase in whole turns, so frequency times time can be passed
 * directly. Only Noise and OnePole carry state from one sample to the next; their results depend
 * on the order of calls.
 */
#include "Synth.h"

#include <array>
#include <cmath>

namespace sound {

namespace {
constexpr int kTableSize = 4096;

// The one extra entry repeats the start of the wave, so interpolation from the last step can read
// its right-hand neighbour without wrapping.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kTableSize));
        return t;
    }();
    return table;
}

float envDecay(double t, double rate) {
    return static_cast<float>(std::exp(-t * rate));
}

// Smooth fall to zero over the release after the gate closes.
float gateRelease(double t, double gate, double release) {
    if (t <= gate) return 1.0f;
    // Half a cosine wave leads from 1 to 0, passing 0.5 midway, and is flat at both ends so that
    // neither the gate nor the end of the note clicks.
    double r = (t - gate) / release;
    if (r >= 1.0) return 0.0f;
    return static_cast<float>(0.5 + 0.5 * std::cos(M_PI * r));
}
}  // namespace

float sinCycle(double cycles) {
    // floor, unlike a cast, also wraps negative phases forward: -0.25 becomes 0.75, table position
    // 3072, where the sine is -1.
    double frac = cycles - std::floor(cycles);
    double pos = frac * kTableSize;
    int i = static_cast<int>(pos);
    float f = static_cast<float>(pos - i);
    const auto& t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::next() {
    // A state of zero would stay zero through all three steps, which is why the constructor
    // replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

float OnePole::lowPass(float input, double cutoffHz) {
    // The share of the distance to the input covered per sample: about 0.13 at a 1000 Hz cut-off.
    // The rate is fixed at 44100, and the filter expects one call per sample.
    double a = 1.0 - std::exp(-2.0 * M_PI * cutoffHz / 44100.0);
    state_ += static_cast<float>(a) * (input - state_);
    return state_;
}

float attackRamp(double t, double attack) {
    return t >= attack ? 1.0f : static_cast<float>(t / attack);
}

double releaseTime(Instrument instrument) {
    switch (instrument) {
        case Instrument::Bell:
            return 2.4;
        case Instrument::MusicBox:
            return 1.6;
        case Instrument::Pad:
            return 1.4;
        case Instrument::Bass:
            return 0.25;
        case Instrument::Pluck:
            return 0.6;
        case Instrument::Flute:
            return 0.3;
    }
    return 0.5;
}

float instrumentSample(Instrument instrument, double f, double t, double gate) {
    const double release = releaseTime(instrument);
    // The end is exclusive: a bell with a gate of 1 s is silent from 3.4 s on.
    if (t < 0 || t >= gate + release) return 0.0f;
    const float tail = gateRelease(t, gate, release);
    switch (instrument) {
        case Instrument::Bell: {
            // The modulation is strongest at the strike and fades faster than the tone, so the
            // bell starts bright and turns purer. Dividing by 2 pi below converts radians to
            // turns.
            double index = 2.2 * std::exp(-t * 2.5);
            float mod = sinCycle(2.0 * f * t);
            float carrier = sinCycle(f * t + index * mod / (2 * M_PI));
            return carrier * envDecay(t, 1.6) * attackRamp(t, 0.004) * tail;
        }
        case Instrument::MusicBox: {
            float s = sinCycle(f * t) * envDecay(t, 2.2) + 0.35f * sinCycle(2 * f * t) * envDecay(t, 4.0) +
                      0.12f * sinCycle(3 * f * t) * envDecay(t, 6.0) +
                      0.05f * sinCycle(5.4 * f * t) * envDecay(t, 9.0);
            return s * attackRamp(t, 0.003) * tail;
        }
        case Instrument::Pad: {
            // Two slightly detuned band-limited waves with a slow swell and a gentle shimmer.
            float s = 0;
            // The two waves lie 0.32 percent below and above the pitch. At 220 Hz they are about
            // 1.4 Hz apart and beat slowly against each other.
            for (double detune : {0.9968, 1.0032}) {
                double ff = f * detune;
                for (int n = 1; n <= 6; ++n)
                    s += sinCycle(n * ff * t) * static_cast<float>(std::exp(-0.55 * n) / n);
            }
            float shimmer = 1.0f + 0.08f * sinCycle(0.23 * t);
            return 0.5f * s * shimmer * attackRamp(t, 0.9) * tail;
        }
        case Instrument::Bass: {
            float s = sinCycle(f * t) + 0.25f * sinCycle(2 * f * t) * envDecay(t, 3.0);
            // The level sinks from 1 towards 0.65 rather than to silence, so long bass notes hold.
            float body = 0.65f + 0.35f * envDecay(t, 2.0);
            return s * body * attackRamp(t, 0.012) * tail;
        }
        case Instrument::Pluck: {
            float s = sinCycle(f * t) + 0.45f * sinCycle(2 * f * t) * envDecay(t, 9.0) +
                      0.2f * sinCycle(3 * f * t) * envDecay(t, 14.0);
            return s * envDecay(t, 3.5) * attackRamp(t, 0.003) * tail;
        }
        case Instrument::Flute: {
            // The vibrato starts after 0.25 s and reaches its full depth of 0.4 percent at 0.75 s.
            double vib = t > 0.25 ? 0.004 * std::min(1.0, (t - 0.25) * 2) : 0.0;
            // The sine is the integral of a 5 Hz frequency swing. Putting the swing directly into
            // f * t would make it grow with time.
            double phase = f * t + vib * f * std::sin(2 * M_PI * 5.0 * t) / (2 * M_PI * 5.0);
            float s = sinCycle(phase) + 0.18f * sinCycle(2 * phase) + 0.06f * sinCycle(3 * phase);
            return s * attackRamp(t, 0.07) * tail * 0.8f;
        }
    }
    return 0.0f;
}

}  // namespace sound
