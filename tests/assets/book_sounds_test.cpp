// The book's sounds as the audio backend will meet them: every file decodes through SDL2_mixer
// (dummy driver, no device needed), has exactly the length it was made with, starts on time
// (the encoder's delay is trimmed) and, for the music, loops without a gap or a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Mp3Encoder.h"
#include "SoundCatalogue.h"

namespace {

const std::string kBookAssets = ASTRELLE_BOOK_ASSETS_DIR;

class MixerFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(sound::kSampleRate, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, sound::kSampleRate);
        ASSERT_EQ(channels, 2);
        ASSERT_EQ(format, AUDIO_F32SYS);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // The decoded file as the mixer holds it: stereo float frames.
    static std::vector<float> decode(const std::string& name) {
        const std::string path = kBookAssets + "/" + name;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            ADD_FAILURE() << path << ": " << Mix_GetError();
            return {};
        }
        std::vector<float> samples(chunk->alen / sizeof(float));
        std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
        Mix_FreeChunk(chunk);
        return samples;
    }
};

double rms(const std::vector<float>& stereo, size_t fromFrame, size_t frames) {
    double sum = 0;
    for (size_t i = fromFrame * 2; i < (fromFrame + frames) * 2; ++i) sum += double(stereo[i]) * stereo[i];
    return std::sqrt(sum / double(frames * 2));
}

// Energy of (source - decoded shifted by `lag` frames) over the energy of the source, left
// channel, over `window` frames from `from`: near 0 when the two line up, about 2 when not.
double misfit(const sound::AudioBuffer& source, const std::vector<float>& decoded, size_t from, size_t window,
              long lag) {
    double error = 0, energy = 0;
    const long decodedFrames = long(decoded.size() / 2);
    for (size_t i = from; i < from + window; ++i) {
        long j = long(i) + lag;
        float d = (j >= 0 && j < decodedFrames) ? decoded[size_t(j) * 2] : 0.0f;
        error += double(source.at(i, 0) - d) * (source.at(i, 0) - d);
        energy += double(source.at(i, 0)) * source.at(i, 0);
    }
    return energy > 0 ? error / energy : 0;
}

TEST_F(MixerFixture, EverySoundDecodesWithTheLengthItWasMadeWith) {
    for (const sound::SoundSpec& spec : sound::soundCatalogue()) {
        SCOPED_TRACE(spec.name);
        std::vector<float> samples = decode(spec.name);
        EXPECT_EQ(samples.size() / 2, spec.frames);
        EXPECT_GT(rms(samples, 0, samples.size() / 2), 0.01) << "silent";
    }
}

TEST_F(MixerFixture, MusicLoadsAsStreamedMusicWithItsDuration) {
    for (const sound::SoundSpec& spec : sound::soundCatalogue()) {
        if (!spec.music) continue;
        SCOPED_TRACE(spec.name);
        const std::string path = kBookAssets + "/" + spec.name;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        const double seconds = double(spec.frames) / sound::kSampleRate;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
        EXPECT_NEAR(Mix_MusicDuration(music), seconds, 0.01);
        Mix_FreeMusic(music);
    }
}

// A loop plays its last frame and then its first: the step across that seam must look like any
// other step of the music, and neither end may hold the encoder's silent priming or padding.
TEST_F(MixerFixture, MusicLoopsWithoutGapOrClick) {
    for (const sound::SoundSpec& spec : sound::soundCatalogue()) {
        if (!spec.music) continue;
        SCOPED_TRACE(spec.name);
        std::vector<float> s = decode(spec.name);
        ASSERT_EQ(s.size() / 2, spec.frames);
        const size_t n = spec.frames;
        const double overall = rms(s, 0, n);
        EXPECT_GT(rms(s, 0, 1024), 0.1 * overall) << "silence at the start";
        EXPECT_GT(rms(s, n - 1024, 1024), 0.1 * overall) << "silence at the end";

        // Second differences (what a click is made of) across the whole piece and across the seam.
        auto secondDiff = [&](size_t a, size_t b, size_t c, int ch) {
            return std::fabs(s[c * 2 + ch] - 2 * s[b * 2 + ch] + s[a * 2 + ch]);
        };
        std::vector<float> inner;
        for (size_t i = 1; i + 1 < n; i += 7)
            for (int ch = 0; ch < 2; ++ch) inner.push_back(secondDiff(i - 1, i, i + 1, ch));
        std::sort(inner.begin(), inner.end());
        const float p999 = inner[inner.size() * 999 / 1000];
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_LE(secondDiff(n - 2, n - 1, 0, ch), p999) << "channel " << ch;
            EXPECT_LE(secondDiff(n - 1, 0, 1, ch), p999) << "channel " << ch;
        }
    }
}

// The decoded sound lines up with what was synthesized, frame for frame: the encoder's delay is
// trimmed rather than heard as a late start.
TEST_F(MixerFixture, DecodedSoundsStartOnTheFirstFrame) {
    for (const sound::SoundSpec& spec : sound::soundCatalogue()) {
        if (spec.music && spec.name != "Sound/main_BGM.mp3") continue;  // one loop is enough here
        SCOPED_TRACE(spec.name);
        sound::AudioBuffer source = spec.make();
        std::vector<float> decoded = decode(spec.name);
        ASSERT_EQ(decoded.size() / 2, source.frames());
        const size_t window = std::min<size_t>(8192, spec.frames);
        const size_t from = spec.music ? spec.frames / 3 : 0;
        const double aligned = misfit(source, decoded, from, window, 0);
        EXPECT_LT(aligned, 0.35);
        // The usual encoder and decoder delays, had they not been trimmed.
        for (long lag : {529L, 576L, 1105L, 1681L})
            EXPECT_LT(aligned, misfit(source, decoded, from, window, lag));
    }
}

TEST(BookSounds, SynthesisAndEncodingAreDeterministic) {
    const sound::SoundSpec* spec = sound::findSound("Sound/blip_voice.mp3");
    ASSERT_NE(spec, nullptr);
    std::string error;
    std::vector<uint8_t> first = sound::encodeMp3(spec->make(), {}, error);
    std::vector<uint8_t> second = sound::encodeMp3(spec->make(), {}, error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_EQ(first, second);
}

TEST(BookSounds, EncoderRefusesWhatItCannotEncode) {
    std::string error;
    EXPECT_TRUE(sound::encodeMp3(sound::AudioBuffer(3, 100), {}, error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
