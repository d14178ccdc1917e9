/*
 * Composes four background loops from tables of chords, bass roots and melody notes. Each compose
 * function sizes a LoopSequencer, lays down pad chords, accompaniment, bass and melody through the
 * helpers, then applies the echo and scales the result. All parts count beats from the start of
 * the loop, with bar b starting at beat b * beatsPerBar. Bars times beats times beat length must
 * therefore equal the seconds given to framesFor, or the loop would not close on a bar line.
 */
#include "Music.h"

#include <vector>

#include "LoopSequencer.h"

namespace sound {

namespace {

// The tables below fill these by position: {3.5, 0.5, 79} starts at beat 3.5, lasts half a beat
// and sounds MIDI note 79.
struct Note {
    double beat, beats, midi;
};

using Chord = std::vector<double>;

// Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number loses nothing.
// The sound catalogue rounds its expected lengths the same way, and writeSound refuses a loop that
// differs.
size_t framesFor(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate + 0.5);
}

void melody(LoopSequencer& seq, Instrument instrument, const std::vector<Note>& notes, float gain,
            float pan) {
    for (const Note& n : notes) seq.note(instrument, n.beat, n.beats, n.midi, gain, pan);
}

// Spreads each chord across the stereo field from -0.5 to 0.5: four notes land at -0.5, -0.17,
// 0.17 and 0.5. A single note goes to the centre, which also avoids dividing by zero.
void padChords(LoopSequencer& seq, const std::vector<Chord>& bars, int beatsPerBar, float gain) {
    for (size_t b = 0; b < bars.size(); ++b) {
        const Chord& c = bars[b];
        for (size_t i = 0; i < c.size(); ++i) {
            float pan = c.size() > 1
                            ? 0.5f * (2.0f * static_cast<float>(i) / static_cast<float>(c.size() - 1) - 1.0f)
                            : 0;
            // The gate closes a quarter beat before the next bar, so the pad's release fades under
            // the new chord.
            seq.note(Instrument::Pad, static_cast<double>(b) * beatsPerBar, beatsPerBar - 0.25, c[i], gain,
                     pan);
        }
    }
}

// Broken chords an octave up: `steps` notes per beat walking up and down the chord.
void arpeggio(LoopSequencer& seq, Instrument instrument, const std::vector<Chord>& bars, int beatsPerBar,
              int steps, float gain, double octave = 12) {
    // The walk restarts with every bar. Am {57, 60, 64, 69} raised by 12 gives 69 72 76 81 76 72
    // 76 81, played once per four-beat bar at two steps a beat and twice at four.
    static const int kOrder[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (size_t b = 0; b < bars.size(); ++b) {
        const Chord& c = bars[b];
        for (int s = 0; s < beatsPerBar * steps; ++s) {
            // The modulo folds the walk onto chords with fewer than four notes, where step 3 of a
            // triad becomes its first note. A chord must not be empty.
            double note = c[static_cast<size_t>(kOrder[s % 8]) % c.size()] + octave;
            float pan = (s % 2 == 0) ? -0.35f : 0.35f;
            // The first note of each beat is played at full gain and the others at three quarters,
            // which keeps the pulse audible.
            float accent = (s % steps == 0) ? 1.0f : 0.75f;
            seq.note(instrument, static_cast<double>(b) * beatsPerBar + static_cast<double>(s) / steps,
                     0.8 / steps, note, gain * accent, pan);
        }
    }
}

// Plays one root per bar. With withFifth, a bar of four is split into the root and, two beats
// later, the note seven semitones higher at 0.8 of the gain: 41 is followed by 48. In other metres
// the flag has no effect and the root is held for nearly the whole bar.
void bassLine(LoopSequencer& seq, const std::vector<double>& roots, int beatsPerBar, float gain,
              bool withFifth) {
    for (size_t b = 0; b < roots.size(); ++b) {
        double start = static_cast<double>(b) * beatsPerBar;
        if (withFifth && beatsPerBar == 4) {
            seq.note(Instrument::Bass, start, 1.8, roots[b], gain);
            seq.note(Instrument::Bass, start + 2, 1.8, roots[b] + 7, gain * 0.8f);
        } else {
            seq.note(Instrument::Bass, start, beatsPerBar - 0.3, roots[b], gain);
        }
    }
}

}  // namespace

AudioBuffer composeMainTheme() {
    // 16 bars of 4 beats at 0.75 s make 64 beats, exactly 48 s.
    LoopSequencer seq(framesFor(48.0), 0.75);
    const Chord F{53, 57, 60, 64}, Dm{50, 57, 60, 65}, Bb{58, 62, 65, 69}, C{55, 60, 62, 67},
        Am{57, 60, 64, 69}, Gm{55, 58, 62, 65};
    const std::vector<Chord> bars{F, Dm, Bb, C, Dm, Bb, F, C, F, Am, Bb, C, Gm, Bb, C, C};
    padChords(seq, bars, 4, 0.11f);
    arpeggio(seq, Instrument::Pluck, bars, 4, 2, 0.07f);
    // These roots run parallel to bars, one per bar in the same order (41 under F, 38 under Dm),
    // so a changed chord needs its root changed here too.
    bassLine(seq, {41, 38, 46, 36, 38, 46, 41, 36, 41, 45, 46, 36, 43, 46, 36, 36}, 4, 0.22f, true);
    melody(seq, Instrument::Bell,
           {{0, 1, 72},      {1, 1, 77},  {2, 1.5, 81},  {3.5, 0.5, 79},  {4, 2, 77},  {6, 2, 74},
            {8, 1, 74},      {9, 1, 77},  {10, 1.5, 79}, {11.5, 0.5, 77}, {12, 3, 76}, {16, 1, 81},
            {17, 1, 79},     {18, 2, 77}, {20, 1, 77},   {21, 1, 74},     {22, 2, 72}, {24, 1.5, 72},
            {25.5, 0.5, 74}, {26, 1, 77}, {27, 1, 81},   {28, 4, 79},     {32, 2, 84}, {34, 1, 81},
            {35, 1, 79},     {36, 2, 81}, {38, 2, 76},   {40, 1, 74},     {41, 1, 77}, {42, 2, 82},
            {44, 2, 79},     {46, 2, 76}, {48, 1, 79},   {49, 1, 77},     {50, 2, 74}, {52, 1, 77},
            {53, 1, 79},     {54, 2, 81}, {56, 1.5, 79}, {57.5, 0.5, 77}, {58, 2, 76}, {60, 4, 72}},
           0.16f, 0.1f);
    // Taps 0.75 beat apart fall at 0.75, 1.5, 2.25 and 3 beats, so every other one lands between
    // the half-beat steps of the arpeggio.
    seq.echo(0.75, 0.42f, 4, 0.26f);
    // Scaling comes last because the echo changes the level. All four themes use the same peak.
    return seq.finish(0.5f);
}

AudioBuffer composeCoverTheme() {
    // 16 bars of 3 beats at two thirds of a second make 48 beats, exactly 32 s.
    LoopSequencer seq(framesFor(32.0), 60.0 / 90.0);
    const Chord C{60, 64, 67, 72}, Am{57, 60, 64, 69}, F{57, 60, 65, 69}, G{55, 59, 62, 67},
        Em{55, 59, 64, 67};
    const std::vector<Chord> bars{C, Am, F, G, C, Em, F, G, Am, F, C, G, F, G, C, C};
    padChords(seq, bars, 3, 0.07f);
    // Music-box accompaniment on beats two and three.
    for (size_t b = 0; b < bars.size(); ++b) {
        // Beat one is left to the bass. The second and third chord notes are read without a size
        // check, so each chord in this theme needs at least three.
        seq.note(Instrument::MusicBox, b * 3.0 + 1, 0.9, bars[b][1], 0.07f, -0.3f);
        seq.note(Instrument::MusicBox, b * 3.0 + 2, 0.9, bars[b][2], 0.07f, 0.3f);
    }
    bassLine(seq, {48, 45, 41, 43, 48, 40, 41, 43, 45, 41, 48, 43, 41, 43, 48, 48}, 3, 0.16f, false);
    melody(seq, Instrument::MusicBox,
           {{0, 1, 76},  {1, 1, 79},  {2, 1, 84},  {3, 2, 81},  {5, 1, 76},  {6, 1, 77},  {7, 1, 81},
            {8, 1, 84},  {9, 3, 83},  {12, 1, 84}, {13, 1, 83}, {14, 1, 79}, {15, 2, 79}, {17, 1, 76},
            {18, 1, 77}, {19, 1, 76}, {20, 1, 74}, {21, 3, 74}, {24, 1, 72}, {25, 1, 76}, {26, 1, 81},
            {27, 2, 81}, {29, 1, 77}, {30, 1, 79}, {31, 1, 76}, {32, 1, 72}, {33, 2, 74}, {35, 1, 79},
            {36, 1, 81}, {37, 1, 79}, {38, 1, 77}, {39, 1, 76}, {40, 1, 74}, {41, 1, 71}, {42, 3, 72},
            {45, 1, 67}, {46, 1, 71}, {47, 1, 74}},
           0.2f, 0.0f);
    seq.echo(0.5, 0.4f, 3, 0.22f);
    return seq.finish(0.5f);
}

AudioBuffer composeFlightTheme() {
    // 64 beats at 0.625 s make 40 s.
    LoopSequencer seq(framesFor(40.0), 60.0 / 96.0);
    const Chord Am{57, 60, 64, 69}, F{57, 60, 65, 69}, C{55, 60, 64, 67}, G{55, 59, 62, 67};
    const std::vector<Chord> bars{Am, F, C, G, Am, F, C, G, Am, F, C, G, Am, F, C, G};
    padChords(seq, bars, 4, 0.08f);
    arpeggio(seq, Instrument::Pluck, bars, 4, 4, 0.06f);
    // Pulsing bass in eighths.
    const std::vector<double> roots{45, 41, 36, 43, 45, 41, 36, 43, 45, 41, 36, 43, 45, 41, 36, 43};
    // Eight notes a bar, those between the beats softer. The seventh, on the bar's last beat,
    // jumps up an octave, and the gate of 0.4 beat leaves a short gap before the next note.
    for (size_t b = 0; b < roots.size(); ++b)
        for (int e = 0; e < 8; ++e)
            seq.note(Instrument::Bass, b * 4.0 + e * 0.5, 0.4, roots[b] + (e == 6 ? 12 : 0),
                     e % 2 ? 0.12f : 0.17f);
    // The flute enters at beat 16, so the first four bars, 10 s, are accompaniment alone.
    melody(seq, Instrument::Flute,
           {{16, 1.5, 76}, {17.5, 0.5, 74}, {18, 2, 72},   {20, 1, 72},     {21, 1, 74},   {22, 2, 76},
            {24, 1.5, 79}, {25.5, 0.5, 76}, {26, 2, 74},   {28, 3, 71},     {31, 1, 74},   {32, 2, 81},
            {34, 2, 79},   {36, 1, 77},     {37, 1, 76},   {38, 2, 72},     {40, 1.5, 76}, {41.5, 0.5, 79},
            {42, 2, 84},   {44, 4, 83},     {48, 1.5, 81}, {49.5, 0.5, 79}, {50, 2, 76},   {52, 2, 77},
            {54, 2, 76},   {56, 1, 74},     {57, 1, 72},   {58, 2, 74},     {60, 4, 71}},
           0.17f, -0.1f);
    seq.echo(0.75, 0.4f, 4, 0.24f);
    return seq.finish(0.5f);
}

AudioBuffer composeEndingTheme() {
    // 64 beats at 0.9375 s make 60 s.
    LoopSequencer seq(framesFor(60.0), 60.0 / 64.0);
    const Chord C{55, 60, 64, 67}, G{55, 59, 62, 67}, Am{57, 60, 64, 69}, Em{55, 59, 64, 67},
        F{57, 60, 65, 69}, Dm{57, 62, 65, 69};
    const std::vector<Chord> bars{C, G, Am, Em, F, C, F, G, C, G, Am, Em, F, C, Dm, G};
    padChords(seq, bars, 4, 0.11f);
    arpeggio(seq, Instrument::MusicBox, bars, 4, 2, 0.05f, 12);
    bassLine(seq, {36, 43, 45, 40, 41, 36, 41, 43, 36, 43, 45, 40, 41, 36, 38, 43}, 4, 0.2f, true);
    // The bell leads the first eight bars, up to beat 32, where the flute below takes over from
    // slightly left of centre.
    melody(seq, Instrument::Bell,
           {{0, 2, 76},
            {2, 2, 79},
            {4, 3, 79},
            {7, 1, 74},
            {8, 2, 72},
            {10, 2, 76},
            {12, 4, 71},
            {16, 2, 72},
            {18, 2, 77},
            {20, 2, 76},
            {22, 2, 72},
            {24, 2, 77},
            {26, 1, 76},
            {27, 1, 74},
            {28, 4, 74}},
           0.16f, 0.1f);
    melody(seq, Instrument::Flute,
           {{32, 2, 79},
            {34, 2, 84},
            {36, 3, 83},
            {39, 1, 79},
            {40, 2, 81},
            {42, 2, 84},
            {44, 4, 83},
            {48, 2, 81},
            {50, 2, 77},
            {52, 2, 79},
            {54, 2, 76},
            {56, 2, 77},
            {58, 1, 76},
            {59, 1, 74},
            {60, 2, 74},
            {62, 2, 71}},
           0.15f, -0.1f);
    seq.echo(1.0, 0.4f, 4, 0.25f);
    return seq.finish(0.5f);
}

}  // namespace sound
