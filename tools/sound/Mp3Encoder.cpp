/*
 * Encodes float audio to MP3 bytes in memory through LAME, hiding the join of a loop on request.
 * encodeMp3 checks the channel count and passes one-shot audio straight to encodeFrames; a loop is
 * first copied into a longer buffer with its own music on both sides, and after encoding
 * declareExtraDelay raises the trim counts so that players drop those sides again. encodeFrames
 * hands back the length of the first frame in tagFrameSize, which bounds the later tag search.
 * Failure travels as an empty vector with a text in error.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

namespace sound {

namespace {
// Lets unique_ptr close the encoder on every way out of encodeFrames, the early error returns
// included.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// The LAME tag's checksum: CRC-16 (polynomial 0x8005, reflected) of the frame up to the checksum.
uint16_t lameCrc(const uint8_t* data, size_t size) {
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // The reflected form shifts right, so each byte enters at the low end and the polynomial
        // appears bit-reversed, 0x8005 as 0xA001.
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

// Adds `extra` frames to the delay and the padding recorded in the LAME tag of the first frame
// and renews the tag's checksum. False when the tag is missing, damaged or the fields overflow.
bool declareExtraDelay(std::vector<uint8_t>& mp3, size_t tagFrameSize, int extra, std::string& error) {
    constexpr size_t kTagSize = 36;      // the LAME tag from "LAME" to its checksum
    // The two 12-bit numbers share three bytes, the middle one split between them. Delay 576
    // (0x240) and padding 1000 (0x3E8) are stored as 24 03 E8; with 1152 added to both they become
    // 0x6C0 and 0x868, stored as 6C 08 68.
    constexpr size_t kDelayOffset = 21;  // 12 bits of delay, 12 bits of padding
    constexpr size_t kChecksumOffset = 34;
    const uint8_t* begin = mp3.data();
    const uint8_t* end = begin + tagFrameSize;
    static const uint8_t kLame[] = {'L', 'A', 'M', 'E'};
    // The search stays inside the first frame, so the same four letters in later audio data cannot
    // match. The size test that follows must come before any indexing: the checksum's two bytes
    // end exactly at kTagSize.
    const uint8_t* found = std::search(begin, end, std::begin(kLame), std::end(kLame));
    if (found == end || static_cast<size_t>(end - found) < kTagSize) {
        error = "the first frame holds no LAME tag";
        return false;
    }
    const size_t tag = static_cast<size_t>(found - begin);
    auto stored = [&] {
        return static_cast<uint16_t>(mp3[tag + kChecksumOffset] << 8 | mp3[tag + kChecksumOffset + 1]);
    };
    // The sum runs from the start of the frame, not from the tag. Checking it before the edit also
    // confirms that the offsets above fit this tag.
    if (lameCrc(mp3.data(), tag + kChecksumOffset) != stored()) {
        error = "the LAME tag's checksum does not match";
        return false;
    }
    uint8_t* field = &mp3[tag + kDelayOffset];
    int delay = (field[0] << 4) | (field[1] >> 4);
    int padding = ((field[1] & 0x0F) << 8) | field[2];
    delay += extra;
    padding += extra;
    // Twelve bits hold at most 4095. Both sums are tested before the first write, so a refusal
    // leaves the bytes as they were.
    if (delay > 0xFFF || padding > 0xFFF) {
        error = "delay or padding too long for the LAME tag";
        return false;
    }
    field[0] = static_cast<uint8_t>(delay >> 4);
    field[1] = static_cast<uint8_t>(((delay & 0x0F) << 4) | (padding >> 8));
    field[2] = static_cast<uint8_t>(padding & 0xFF);
    // The checksum covers the delay bytes, so it can only be computed once they are rewritten. It
    // is stored high byte first.
    uint16_t crc = lameCrc(mp3.data(), tag + kChecksumOffset);
    mp3[tag + kChecksumOffset] = static_cast<uint8_t>(crc >> 8);
    mp3[tag + kChecksumOffset + 1] = static_cast<uint8_t>(crc & 0xFF);
    return true;
}

// Declared here because encodeMp3 calls it before its definition in the reopened unnamed namespace
// below.
std::vector<uint8_t> encodeFrames(const AudioBuffer& audio, const Mp3Options& options, size_t& tagFrameSize,
                                  std::string& error);
}  // namespace

std::vector<uint8_t> encodeMp3(const AudioBuffer& audio, const Mp3Options& options, std::string& error) {
    if (audio.channels != 1 && audio.channels != 2) {
        error = "only mono and stereo can be encoded";
        return {};
    }
    const size_t frames = audio.frames();
    // A negative context counts as none.
    const size_t context = static_cast<size_t>(std::max(0, options.loopContext));
    if (context == 0) {
        size_t tagFrameSize = 0;
        return encodeFrames(audio, options, tagFrameSize, error);
    }
    // A longer context would make the copies below reach outside the samples. A context equal to
    // the loop's length still works.
    if (context > frames) {
        error = "the loop is shorter than its context";
        return {};
    }
    // The loop's end, the loop, the loop's start.
    AudioBuffer wrapped(audio.channels, frames + 2 * context);
    const size_t ch = static_cast<size_t>(audio.channels);
    // Sample positions are frames times channels. With ten frames 0 to 9 and a context of 2, the
    // wrapped buffer holds 8 9, then 0 to 9, then 0 1: fourteen frames in all.
    std::copy(audio.samples.end() - static_cast<long>(context * ch), audio.samples.end(),
              wrapped.samples.begin());
    std::copy(audio.samples.begin(), audio.samples.end(),
              wrapped.samples.begin() + static_cast<long>(context * ch));
    std::copy(audio.samples.begin(), audio.samples.begin() + static_cast<long>(context * ch),
              wrapped.samples.begin() + static_cast<long>((context + frames) * ch));
    size_t tagFrameSize = 0;
    std::vector<uint8_t> mp3 = encodeFrames(wrapped, options, tagFrameSize, error);
    if (mp3.empty()) return {};
    // Without this step a player would also play the added context, so a failure here discards the
    // whole encoding.
    if (!declareExtraDelay(mp3, tagFrameSize, static_cast<int>(context), error)) return {};
    return mp3;
}

namespace {
std::vector<uint8_t> encodeFrames(const AudioBuffer& audio, const Mp3Options& options, size_t& tagFrameSize,
                                  std::string& error) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        error = "lame_init failed";
        return {};
    }
    // Equal input and output rates keep LAME from resampling, so the frame count stays that of the
    // buffer. All settings must be made before lame_init_params.
    lame_set_in_samplerate(lame.get(), options.sampleRate);
    lame_set_out_samplerate(lame.get(), options.sampleRate);
    lame_set_num_channels(lame.get(), audio.channels);
    lame_set_mode(lame.get(), audio.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_default);
    lame_set_VBR_quality(lame.get(), static_cast<float>(options.vbrQuality));
    lame_set_bWriteVbrTag(lame.get(), 1);  // the Xing/LAME frame with delay and padding
    // An ID3 tag at the front would take the place where the tag frame is written back below.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        error = "lame_init_params refused the settings";
        return {};
    }

    std::vector<uint8_t> out;
    const size_t frames = audio.frames();
    constexpr size_t kChunk = 8192;
    std::vector<float> left(kChunk), right(kChunk);
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200, here 10240 + 7200 =
    // 17440. The flush reuses the same space.
    std::vector<uint8_t> buffer(kChunk * 5 / 4 + 7200);
    for (size_t start = 0; start < frames; start += kChunk) {
        const size_t count = std::min(kChunk, frames - start);
        for (size_t i = 0; i < count; ++i) {
            left[i] = audio.at(start + i, 0);
            right[i] = audio.channels == 2 ? audio.at(start + i, 1) : left[i];
        }
        int written =
            lame_encode_buffer_ieee_float(lame.get(), left.data(), right.data(), static_cast<int>(count),
                                          buffer.data(), static_cast<int>(buffer.size()));
        // Only negative values are errors. Zero is normal while LAME is still gathering samples
        // for a frame.
        if (written < 0) {
            error = "lame_encode_buffer_ieee_float failed (" + std::to_string(written) + ")";
            return {};
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // Pushes out the samples LAME still holds. It must precede the tag request, since the tag
    // records the totals of the finished stream.
    int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) {
        error = "lame_encode_flush failed";
        return {};
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);

    // The stream began with a placeholder frame; the real tag now knows the totals.
    std::vector<uint8_t> tag(4096);
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize == 0 || tagSize > out.size()) {
        error = "no LAME tag frame";
        return {};
    }
    // Overwrites the placeholder in place, so the audio frames behind it keep their positions.
    std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    tagFrameSize = tagSize;
    return out;
}
}  // namespace

}  // namespace sound
