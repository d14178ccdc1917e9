/*
 * Both overloads run one template: for each output frame it finds the fractional input position
 * and blends the two input frames around it, channel by channel.
 */
#include "engine/platform/sdl_mixer/PitchResampler.h"

#include <cmath>

namespace engine {
namespace {
template <class T>
std::vector<T> resample(const T* in, size_t frames, int channels, float pitch) {
    // Written as !(pitch > 0) so that a NaN pitch is refused along with zero and negative ones.
    if (!in || frames == 0 || channels <= 0 || !(pitch > 0)) return {};
    size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch));
    if (outFrames == 0) outFrames = 1;
    std::vector<T> out(outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * pitch;
        size_t a = static_cast<size_t>(at);
        if (a >= frames) a = frames - 1;
        // The last frame has no successor and is blended with itself: 4 frames at pitch 0.5 give
        // 8, and frame 7 reads position 3.5 with a = b = 3.
        size_t b = a + 1 < frames ? a + 1 : a;
        double t = at - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            double v = in[a * channels + c] * (1 - t) + in[b * channels + c] * t;
            out[i * channels + c] = static_cast<T>(v);
        }
    }
    return out;
}
}  // namespace

std::vector<int16_t> resamplePitch(const int16_t* samples, size_t frames, int channels, float pitch) {
    return resample(samples, frames, channels, pitch);
}

std::vector<float> resamplePitch(const float* samples, size_t frames, int channels, float pitch) {
    return resample(samples, frames, channels, pitch);
}

}  // namespace engine
