// AudioBuffer: interleaved float samples (-1 to 1) at a fixed rate, the form every synthesized
// sound takes before it is encoded.
#pragma once

#include <cstddef>
#include <vector>

namespace sound {

constexpr int kSampleRate = 44100;

struct AudioBuffer {
    int channels = 1;
    std::vector<float> samples;  // frame-major: L R L R ... for stereo

    AudioBuffer() = default;
    AudioBuffer(int channelCount, size_t frameCount)
        : channels(channelCount), samples(static_cast<size_t>(channelCount) * frameCount, 0.0f) {}

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float& at(size_t frame, int channel) { return samples[frame * static_cast<size_t>(channels) + channel]; }
    float at(size_t frame, int channel) const {
        return samples[frame * static_cast<size_t>(channels) + channel];
    }
};

}  // namespace sound
