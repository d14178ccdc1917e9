// Music: the book's four background loops, each composed in whole bars so that its period is an
// exact number of frames and the loop plays on without a seam. Music sits under the effects:
// its peaks are kept lower than theirs.
#pragma once

#include "AudioBuffer.h"

namespace sound {

/// "Sound/main_BGM.mp3": the pages' theme, F major, 80 beats a minute, 16 bars, 48 s.
AudioBuffer composeMainTheme();
/// "Sound/home.mp3": the cover's music-box lullaby, C major in three, 90 a minute, 16 bars, 32 s.
AudioBuffer composeCoverTheme();
/// "Sound/p22_BGM.mp3": the flight, A minor arpeggios, 96 a minute, 16 bars, 40 s.
AudioBuffer composeFlightTheme();
/// "Sound/ending.mp3": the closing song, C major, 64 a minute, 16 bars, 60 s.
AudioBuffer composeEndingTheme();

}  // namespace sound
