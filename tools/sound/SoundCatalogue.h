// SoundCatalogue: every sound of the book by asset name, with its length in frames at
// kSampleRate and how to make it. The generator writes them; the tests check the decoded files
// against the lengths listed here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace sound {

struct SoundSpec {
    std::string name;  // asset name, "Sound/....mp3"
    bool music;        // a seamless loop (stereo) rather than a one-shot effect (mono)
    size_t frames;     // exact length
    AudioBuffer (*make)();
};

const std::vector<SoundSpec>& soundCatalogue();
const SoundSpec* findSound(const std::string& name);

/// Renders and encodes one sound and writes it under `outDir` by its asset name.
bool writeSound(const SoundSpec& spec, const std::string& outDir, std::string& error);

}  // namespace sound
