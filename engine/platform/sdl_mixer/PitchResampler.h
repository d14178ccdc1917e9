// PitchResampler: changes the pitch of a decoded sound by resampling it (linear interpolation),
// as a tape played faster or slower: pitch 2 plays an octave up in half the time. Interleaved
// frames of `channels` samples; pure code, no device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// The resampled frames: floor(frames / pitch) of them (at least one when the input has any).
std::vector<int16_t> resamplePitch(const int16_t* samples, size_t frames, int channels, float pitch);
std::vector<float> resamplePitch(const float* samples, size_t frames, int channels, float pitch);

}  // namespace engine
