// Mp3Encoder: turns an AudioBuffer into MPEG-1 Layer III bytes with LAME. The first frame carries
// the Xing/LAME tag with the encoder delay and padding, so decoders that honour it (mpg123, as
// used by SDL2_mixer here) give back exactly the frames that went in: loops stay sample-exact.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace sound {

struct Mp3Options {
    int vbrQuality = 4;            // LAME's VBR scale: 0 best, 9 smallest
    int sampleRate = kSampleRate;  // of the buffer, and of the stream
    /// For loops: frames of the loop's own end put before its start and of its start after its
    /// end while encoding, then declared as extra delay and padding in the tag. The encoder thus
    /// codes the seam as the middle of the music instead of a jump from silence, and decoders
    /// still give back exactly the loop. 0 for one-shot sounds.
    int loopContext = 0;
};

/// Encodes the whole buffer (mono or stereo at options.sampleRate). Empty with `error` set on failure.
std::vector<uint8_t> encodeMp3(const AudioBuffer& audio, const Mp3Options& options, std::string& error);

}  // namespace sound
