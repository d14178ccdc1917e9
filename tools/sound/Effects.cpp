/*
 * Synthesizes the short effects one sample at a time. Each make function sets up its oscillators,
 * noise and filters, then hands render a function that mixes them for a given time. Those sources
 * carry phase or filter state from one sample to the next, so render calls the function once per
 * sample, in rising order. Because render scales the finished sound to a set peak, the gains
 * inside an effect only balance its parts against each other.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Synth.h"

namespace sound {

namespace {

// Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole number does
// not lose one: 0.45 s gives 19845 frames.
size_t framesFor(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate + 0.5);
}

// Renders `seconds` of mono from a per-sample function, fades the last 10 ms to silence and
// scales the peak to `peak`.
AudioBuffer render(double seconds, float peak, const std::function<float(double t, size_t i)>& sample) {
    // The duration must give at least one frame, since sample 0 is written below without a check.
    AudioBuffer out(1, framesFor(seconds));
    const size_t n = out.frames();
    for (size_t i = 0; i < n; ++i) out.samples[i] = sample(static_cast<double>(i) / kSampleRate, i);
    const size_t fade = std::min(n, framesFor(0.01));
    // k counts back from the end: the last sample is multiplied by 0, the one 440 before it by
    // 440/441.
    for (size_t k = 0; k < fade; ++k)
        out.samples[n - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
    // Silencing the first sample and fading the end come before the peak search, so the loudest
    // sample that remains is the one that lands on `peak`.
    out.samples[0] = 0;
    float loudest = 0;
    for (float s : out.samples) loudest = std::max(loudest, std::fabs(s));
    // An all-silent sound is left alone, which avoids dividing by zero.
    if (loudest > 0)
        for (float& s : out.samples) s *= peak / loudest;
    return out;
}

// A tone whose frequency glides exponentially from f0 to f1 over `glide` seconds.
class Glide {
  public:
    // Both frequencies and the glide time must be above 0, because next divides by f0 and by the
    // time.
    Glide(double f0, double f1, double glide) : f0_(f0), f1_(f1), glide_(glide) {}
    // Moves the phase on by one sample at each call, whatever t is; t only selects the pitch. For
    // 900 to 520 Hz over 0.05 s, the pitch at 0.025 s is the geometric mean, about 684 Hz, and
    // from 0.05 s on it stays at 520. Summing the phase keeps the wave continuous while the
    // frequency changes.
    float next(double t) {
        double u = std::min(1.0, t / glide_);
        double f = f0_ * std::pow(f1_ / f0_, u);
        phase_ += f / kSampleRate;
        return sinCycle(phase_);
    }
    // In cycles. Effects multiply it to add a harmonic that follows the glide.
    double phase() const { return phase_; }

  private:
    double f0_, f1_, glide_;
    double phase_ = 0;
};

float hump(double t, double attack, double length) {
    if (t < 0 || t > length) return 0;
    if (t < attack) return static_cast<float>(std::sin(0.5 * M_PI * t / attack));
    return static_cast<float>(std::pow(1.0 - (t - attack) / (length - attack), 2.0));
}

// Band of noise between two one-pole cut-offs (a cheap band-pass).
struct NoiseBand {
    Noise noise;
    OnePole low, high;
    explicit NoiseBand(uint32_t seed) : noise(seed) {}
    float next(double centreHz) {
        // Both filters must receive the same noise sample, so that subtracting them cancels what
        // lies below the lower cut-off. A centre of 1000 Hz leaves roughly 600 to 1600 Hz.
        float n = noise.next();
        return low.lowPass(n, centreHz * 1.6) - high.lowPass(n, centreHz * 0.6);
    }
};

// A bell struck at `start` and silent before it, so several can be summed in one effect. `decay`
// shortens the ring further: at 5, this factor alone is down to 0.37 after 0.2 s.
float bellAt(double t, double start, double f, double decay) {
    double u = t - start;
    if (u < 0) return 0;
    return instrumentSample(Instrument::Bell, f, u, 0.05) * static_cast<float>(std::exp(-u * decay));
}

// An engine: a buzzing low tone with harmonics and a rumble of noise.
struct Engine {
    double phase = 0;
    Noise noise;
    OnePole rumble;
    explicit Engine(uint32_t seed) : noise(seed) {}
    float next(double frequency, double rumbleHz) {
        // All four harmonics are multiples of one phase, so they stay locked together when the
        // frequency changes from call to call.
        phase += frequency / kSampleRate;
        float tone = sinCycle(phase) + 0.5f * sinCycle(2 * phase) + 0.25f * sinCycle(3 * phase) +
                     0.12f * sinCycle(4 * phase);
        return 0.45f * tone + 1.4f * rumble.lowPass(noise.next(), rumbleHz);
    }
};

// Shared by both page turns. The noise centre moves by equal ratios: from 700 to 3200 Hz it passes
// about 1497 Hz halfway. At 0.45 s the chirp would need 0.27 s to reach its last pitch, but its
// envelope closes at 0.225 s, so it fades out while still gliding.
AudioBuffer pageSweep(double seconds, double fromHz, double toHz, uint32_t seed, double chirpFrom,
                      double chirpTo) {
    NoiseBand band(seed);
    Glide chirp(chirpFrom, chirpTo, seconds * 0.6);
    return render(seconds, 0.7f, [&](double t, size_t) {
        double u = t / seconds;
        double centre = fromHz * std::pow(toHz / fromHz, u);
        float swish = band.next(centre) * hump(t, seconds * 0.35, seconds);
        float tick = 0.12f * chirp.next(t) * hump(t, 0.01, seconds * 0.5);
        return swish + tick;
    });
}

}  // namespace

AudioBuffer makeButton() {
    Glide tone(900, 520, 0.05);
    return render(0.18, 0.7f, [&](double t, size_t) {
        float body = tone.next(t) + 0.3f * sinCycle(2.0 * tone.phase());
        return body * static_cast<float>(std::exp(-t * 32)) * attackRamp(t, 0.0015);
    });
}

// Notes 88 and 95 lie seven semitones apart, a fifth, with the second struck 90 ms later.
AudioBuffer makeIndexButton() {
    return render(0.6, 0.7f, [](double t, size_t) {
        return bellAt(t, 0.0, midiToHz(88), 5.0) + bellAt(t, 0.09, midiToHz(95), 5.0);
    });
}

AudioBuffer makeLighting() {
    NoiseBand band(0x1234567u);
    Glide hum(180, 760, 1.3);
    return render(1.6, 0.75f, [&](double t, size_t) {
        double u = t / 1.6;
        // The centre climbs from 300 to 6000 Hz, passing about 1342 Hz at 0.8 s.
        float whoosh = band.next(300 * std::pow(20.0, u)) * hump(t, 0.9, 1.6);
        float rise = 0.25f * hum.next(t) * hump(t, 1.0, 1.6);
        float sparkle = 0.25f * bellAt(t, 0.05, midiToHz(96), 3.0);
        return whoosh + rise + sparkle;
    });
}

AudioBuffer makePageNext() {
    return pageSweep(0.45, 700, 3200, 0xa11ceu, 700, 1100);
}
// Same length as the forward turn, with both sweeps running the other way.
AudioBuffer makePagePrev() {
    return pageSweep(0.45, 3200, 700, 0xb0b5u, 1100, 700);
}

AudioBuffer makeTextPageSlide() {
    NoiseBand band(0x5eedu);
    return render(0.3, 0.5f,
                  [&](double t, size_t) { return band.next(1500 + 1500 * t / 0.3) * hump(t, 0.08, 0.3); });
}

AudioBuffer makePopup() {
    Glide pop(280, 980, 0.12);
    return render(0.35, 0.7f, [&](double t, size_t) {
        float p = pop.next(t) * static_cast<float>(std::exp(-t * 14)) * attackRamp(t, 0.003);
        // The bell enters at 0.1 s, when the pop has decayed to about a quarter.
        float ring = 0.35f * bellAt(t, 0.1, midiToHz(91), 8.0);
        return p + ring;
    });
}

AudioBuffer makeBlipVoice() {
    // Six syllables of a friendly robot voice: short square-ish beeps with a little pitch bend.
    struct Syllable {
        double start, length, f0, f1;
    };
    static const Syllable kSyllables[] = {{0.00, 0.08, 620, 700}, {0.11, 0.07, 880, 820},
                                          {0.21, 0.10, 700, 980}, {0.35, 0.06, 990, 930},
                                          {0.44, 0.08, 760, 640}, {0.56, 0.12, 840, 1040}};
    // Lives outside the sample function so the wave carries on from one sample to the next; it
    // stands still in the gaps between syllables.
    double phase = 0;
    return render(0.75, 0.6f, [&](double t, size_t) {
        // The syllables don't overlap, so the first one that covers t is the only one. At 0.26 s
        // that is the third, halfway through its bend from 700 to 980 Hz, at 840 Hz.
        for (const Syllable& s : kSyllables) {
            double u = t - s.start;
            if (u < 0 || u > s.length) continue;
            double f = s.f0 + (s.f1 - s.f0) * (u / s.length);
            phase += f / kSampleRate;
            float env = hump(u, 0.008, s.length);
            // Odd harmonics with falling strength give the square-like colour.
            float tone = sinCycle(phase) + 0.3f * sinCycle(3 * phase) + 0.12f * sinCycle(5 * phase);
            return tone * env;
        }
        return 0.0f;
    });
}

AudioBuffer makeSlidebar() {
    NoiseBand band(0x51deu);
    return render(0.28, 0.6f, [&](double t, size_t) {
        float out = 0;
        // Five clicks start 50 ms apart and last 30 ms each, so the last ends at 0.23 s, inside
        // the 0.28 s rendered. Each is a little higher than the one before: the tone goes from
        // 1200 to 1800 Hz.
        for (int k = 0; k < 5; ++k) {
            double u = t - k * 0.05;
            if (u < 0 || u > 0.03) continue;
            out += band.next(2500 + 400 * k) * static_cast<float>(std::exp(-u * 150)) +
                   0.4f * sinCycle((1200 + 150 * k) * u) * static_cast<float>(std::exp(-u * 120));
        }
        return out * attackRamp(t, 0.001);
    });
}

// Notes 96, 100 and 103 form a rising major chord, struck 70 ms apart.
AudioBuffer makeWordExplain() {
    return render(0.7, 0.7f, [](double t, size_t) {
        return bellAt(t, 0.0, midiToHz(96), 6) + 0.8f * bellAt(t, 0.07, midiToHz(100), 6) +
               0.7f * bellAt(t, 0.14, midiToHz(103), 5);
    });
}

AudioBuffer makeLightOn() {
    Glide sweep(400, 1300, 0.45);
    return render(0.7, 0.7f, [&](double t, size_t) {
        // The sweep is loudest at 0.3 s and already fading while its pitch still climbs until 0.45
        // s.
        float s = 0.5f * sweep.next(t) * hump(t, 0.3, 0.7);
        float chord = bellAt(t, 0.1, midiToHz(84), 4) + bellAt(t, 0.16, midiToHz(88), 4) +
                      bellAt(t, 0.22, midiToHz(91), 4);
        return s + 0.6f * chord;
    });
}

AudioBuffer makeLightOff() {
    Glide sweep(900, 240, 0.5);
    return render(0.6, 0.7f, [&](double t, size_t) {
        float s = sweep.next(t) + 0.3f * sinCycle(2 * sweep.phase());
        return s * hump(t, 0.02, 0.6);
    });
}

// The decay still leaves about 5% at 0.25 s; render's closing fade takes that to silence.
AudioBuffer makeMoonButton() {
    Glide boop(620, 430, 0.12);
    return render(0.25, 0.65f, [&](double t, size_t) {
        return boop.next(t) * static_cast<float>(std::exp(-t * 12)) * attackRamp(t, 0.004);
    });
}

AudioBuffer makeIndexShip() {
    Engine engine(0x5a17u);
    return render(2.0, 0.7f, [&](double t, size_t) {
        // The ship passes by: the pitch rises as it comes and falls as it leaves.
        double doppler = 1.0 + 0.18 * std::cos(M_PI * t / 2.0);
        float loud = hump(t, 0.9, 2.0);
        return engine.next(140 * doppler, 600 + 500 * loud) * loud;
    });
}

AudioBuffer makeLanding() {
    Engine engine(0x1a7du);
    return render(2.0, 0.75f, [&](double t, size_t) {
        // Progress stops at 1.7 s, where the pitch has fallen from 220 to 90 Hz and the rumble's
        // cut-off from 1400 to 400 Hz.
        double u = std::min(1.0, t / 1.7);
        float loud = static_cast<float>(t < 0.2 ? t / 0.2 : 1.0 - 0.85 * u);
        float e =
            engine.next(220 * std::pow(90.0 / 220.0, u), 1400 - 1000 * u) * loud * (t < 1.8 ? 1.0f : 0.0f);
        double thumpT = t - 1.72;
        // The touch-down is added outside the engine's gain, so it keeps its full weight although
        // the engine has become quiet by then.
        float thump = thumpT >= 0 ? 1.2f * sinCycle(55 * thumpT) *
                                        static_cast<float>(std::exp(-thumpT * 14)) * attackRamp(thumpT, 0.004)
                                  : 0.0f;
        float gentle = t > 1.7 ? hump(t - 1.7, 0.02, 0.3) : 1.0f;
        return e * gentle + thump;
    });
}

AudioBuffer makeTakeOff() {
    Engine engine(0x90u);
    NoiseBand roar(0x60u);
    return render(2.0, 0.75f, [&](double t, size_t) {
        double u = t / 2.0;
        float loud = static_cast<float>(std::min(1.0, t / 0.5)) * (t > 1.5 ? hump(t - 1.5, 0.01, 0.5) : 1.0f);
        // The tone climbs from 90 to 405 Hz and the separate roar below from 400 to 4800 Hz, both
        // by equal ratios over the two seconds.
        float e = engine.next(90 * std::pow(4.5, u), 500 + 3000 * u);
        float r = roar.next(400 * std::pow(12.0, u));
        return (0.7f * e + 0.9f * r) * loud;
    });
}

AudioBuffer makeEndMenu() {
    return render(0.45, 0.7f, [](double t, size_t) {
        return bellAt(t, 0.0, midiToHz(91), 6) + bellAt(t, 0.08, midiToHz(96), 6);
    });
}

}  // namespace sound
