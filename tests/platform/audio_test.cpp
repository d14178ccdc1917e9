/*
 * Drives the shared audio engine with files written into the test's folder and reads back what
 * happened from the audio log, the backend's state and the logged messages. The tests on the
 * silent backend get by with files that hold no real sound, since nothing decodes them. The device
 * tests put an SDL backend on the dummy driver in its place, feed it generated WAV data and finish
 * by resetting the engine instance, which closes the device. The pitch resampler is checked by
 * itself, on samples in memory.
 */
#include <stdlib.h>

#include <cstring>
#include <sstream>

#include "engine/platform/sdl_mixer/PitchResampler.h"
#include "engine/platform/sdl_mixer/SdlMixerAudio.h"
#include "engine/platform/silent/SilentAudio.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {
using engine::AudioEngine;

// A newline at the end of the text adds no empty entry, so a whole log can be compared with a list
// of its lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A 16-bit stereo WAV of `frames` frames at 44100 Hz: a ramp, so resampling is visible.
std::string wav(int frames) {
    // Writes the lowest byte first, as WAV requires: 44100 is 0xAC44, so four bytes give 44 AC 00
    // 00.
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return s;
    };
    std::string data;
    // Both channels carry the same sample. The ramp starts over at 30000, which keeps it inside
    // the range of a signed 16-bit value.
    for (int i = 0; i < frames; ++i)
        data += le(static_cast<uint16_t>(i % 30000), 2) + le(static_cast<uint16_t>(i % 30000), 2);
    // The 36 counts the header bytes that follow the RIFF size field, and 44100 * 4 is the byte
    // rate at two channels of two bytes each. With 4410 frames the data takes 17640 bytes and
    // lasts a tenth of a second.
    return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(44100, 4) +
           le(44100 * 4, 4) + le(4, 2) + le(16, 2) + "data" + le(data.size(), 4) + data;
}

class AudioTest : public PlatformTest {};

TEST_F(AudioTest, TheAudioLogHasOneLinePerCallWithThePathAsGiven) {
    const std::string music = writeFile("writable/Sound/main_BGM.mp3", "mp3");
    const std::string button = writeFile("writable/Sound/button.mp3", "mp3");
    auto& audio = AudioEngine::instance();
    ASSERT_TRUE(audio.setAudioLog(path("audio.log")));

    audio.preloadEffect(button);
    audio.playBackgroundMusic(music, true);
    audio.setBackgroundMusicVolume(0.5f);
    unsigned id = audio.playEffect(button);
    audio.playEffect("Sound/PageNext.mp3");  // a bare name, logged as it is (and missing)
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.rewindBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(music, false);
    audio.setAudioLog("");
    audio.stopBackgroundMusic();  // after the log is closed: not written

    EXPECT_NE(id, 0u);
    // The whole list is compared, so an extra, missing or reordered line fails as well. The effect
    // with no file behind it still has its line: the log records the calls, not their success.
    EXPECT_EQ(lines(readFile(path("audio.log"))), (std::vector<std::string>{
                                                      "effect-preload " + button,
                                                      "music-play " + music + " loop",
                                                      "music-volume 0.5",
                                                      "effect-play " + button,
                                                      "effect-play Sound/PageNext.mp3",
                                                      "music-pause",
                                                      "music-resume",
                                                      "music-rewind",
                                                      "music-volume 1",
                                                      "music-stop",
                                                      "music-play " + music + " once",
                                                  }));
}

TEST_F(AudioTest, SilentBackendKeepsTheMusicStateAndStopKeepsTheData) {
    const std::string music = writeFile("m.mp3", "mp3");
    auto& audio = AudioEngine::instance();
    // A cast to a reference throws when the backend is of another type, so the test fails here
    // instead of going on with a null pointer.
    auto& silent = dynamic_cast<engine::SilentAudio&>(audio.getBackend());
    audio.playBackgroundMusic(music, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(silent.isMusicLoaded(music));
    // Passing true also releases the music's data, while the plain stop above kept it loaded. The
    // remembered path survives both.
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(silent.isMusicLoaded(music));
    EXPECT_EQ(audio.getBackgroundMusicPath(), music);

    // The volume is limited to the range 0 to 1: 3 becomes 1, and -1 becomes 0.
    audio.setBackgroundMusicVolume(3.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
}

TEST_F(AudioTest, MissingFilesAreSilentAndLogged) {
    auto& audio = AudioEngine::instance();
    audio.playBackgroundMusic(path("Sound/none.mp3"), true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(logged("none.mp3"));
    // Cleared so that the next check sees just what the effect call logs.
    loggedLines().clear();
    // 0 is the id for an effect that could not be played, which is why a real effect must not get
    // it.
    EXPECT_EQ(audio.playEffect(path("Sound/missing.mp3")), 0u);
    EXPECT_TRUE(logged(path("Sound/missing.mp3")));
}

TEST_F(AudioTest, EffectIdsAreDistinctAndNeverZero) {
    const std::string blip = writeFile("blip.mp3", "x");
    auto& audio = AudioEngine::instance();
    unsigned a = audio.playEffect(blip), b = audio.playEffect(blip, true, 1.5f, -0.5f, 0.3f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    auto& silent = dynamic_cast<engine::SilentAudio&>(audio.getBackend());
    // Just the second effect was started as looping, so it alone is counted, and stopping it
    // brings the count to zero.
    EXPECT_EQ(silent.loopingEffects(), 1u);
    audio.stopEffect(b);
    EXPECT_EQ(silent.loopingEffects(), 0u);
}

TEST(PitchResampler, ChangesTheLengthByThePitchAndInterpolates) {
    std::vector<int16_t> ramp;  // stereo, left = 10 * i, right = -10 * i
    for (int i = 0; i < 100; ++i)
        ramp.insert(ramp.end(), {static_cast<int16_t>(10 * i), static_cast<int16_t>(-10 * i)});
    // The expected length is 100 divided by the pitch, rounded down: 100 / 1.5 is 66.7 and gives
    // 66 frames.
    struct Case {
        float pitch;
        size_t frames;
    } cases[] = {{1.0f, 100}, {2.0f, 50}, {0.5f, 200}, {1.5f, 66}, {4.0f, 25}};
    for (const auto& c : cases) {
        auto out = engine::resamplePitch(ramp.data(), 100, 2, c.pitch);
        // Sizes count samples, two for each stereo frame.
        ASSERT_EQ(out.size(), c.frames * 2) << c.pitch;
        // Inside the input the ramp stays a ramp at the new rate.
        EXPECT_EQ(out[2 * 10], static_cast<int16_t>(10 * 10 * c.pitch)) << c.pitch;
        // Output frame 10 reads the input at 10 times the pitch. At 1.5 that is frame 15, so the
        // left channel holds 150 and the right -150; the opposite signs would reveal mixed-up
        // channels.
        EXPECT_EQ(out[2 * 10 + 1], static_cast<int16_t>(-10 * 10 * c.pitch)) << c.pitch;
    }
    auto half = engine::resamplePitch(ramp.data(), 100, 2, 0.5f);
    // At half pitch, output frame 3 lies at input position 1.5, and the mean of 10 and 20 is 15.
    EXPECT_EQ(half[2 * 3], 15);  // between frames 1 (10) and 2 (20)
    EXPECT_TRUE(engine::resamplePitch(ramp.data(), 0, 2, 2.0f).empty());
}

// The device backend on SDL's dummy driver: loading, pitch, unloading while playing, bad files.
TEST_F(AudioTest, SdlMixerBackendPlaysPitchedEffectsAndSurvivesBadFiles) {
    // Must be set before the backend is created, because SDL reads the driver's name when it opens
    // its audio. The final 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::SdlMixerAudio::create();
    if (!backend) GTEST_SKIP() << "no SDL audio device, even the dummy one";
    // Taken before the move below, which empties the owning pointer. The engine owns the backend
    // from then on, so this pointer is good only until the instance is reset.
    auto* device = backend.get();
    auto& audio = AudioEngine::instance();
    audio.setBackend(std::move(backend));

    const std::string effect = writeFile("Sound/blip.wav", wav(4410));
    const std::string garbage = writeFile("Sound/garbage.mp3", std::string(512, '\x5a'));
    // The size at normal pitch serves as the yardstick, so the test need not know the device's own
    // sample format.
    size_t normal = device->chunkBytes(effect, 1.0f);
    ASSERT_GT(normal, 0u);
    size_t up = device->chunkBytes(effect, 2.0f);
    size_t down = device->chunkBytes(effect, 0.5f);
    // Double pitch halves the data and half pitch doubles it; the 8 bytes of tolerance leave room
    // for rounding to whole frames.
    EXPECT_NEAR(static_cast<double>(up), normal / 2.0, 8.0);
    EXPECT_NEAR(static_cast<double>(down), normal * 2.0, 8.0);

    EXPECT_NE(audio.playEffect(effect), 0u);
    unsigned looping = audio.playEffect(effect, true, 2.0f, 1.0f, 0.5f);
    EXPECT_NE(looping, 0u);
    audio.unloadEffect(effect);  // while both play
    // The looping effect's id is used once more after its data was unloaded, and the engine has to
    // cope with that.
    audio.stopEffect(looping);

    EXPECT_EQ(audio.playEffect(garbage), 0u);
    EXPECT_EQ(audio.playEffect(path("Sound/none.mp3")), 0u);
    EXPECT_TRUE(logged("garbage.mp3"));

    const std::string music = writeFile("Sound/theme.wav", wav(44100));
    audio.playBackgroundMusic(music, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // After a pause, resume comes before rewind, and the stop that follows must leave nothing
    // playing.
    audio.resumeBackgroundMusic();
    audio.rewindBackgroundMusic();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Undecodable music must leave the engine silent, just as the undecodable effect above got id
    // 0.
    audio.playBackgroundMusic(garbage, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    AudioEngine::resetInstance();  // closes the device
}

TEST_F(AudioTest, NarrationGoesToTheVoiceAndToTheAudioLog) {
    const std::string voice = writeFile("writable/Sound/Narration/HB_9.mp3", "mp3");
    auto& audio = AudioEngine::instance();
    ASSERT_TRUE(audio.setAudioLog(path("audio.log")));
    EXPECT_TRUE(audio.playNarration(voice));
    EXPECT_TRUE(audio.getBackend().isVoicePlaying());
    audio.logNarrationWord(0, "Mercury");
    audio.stopAllEffects();  // the voice is no effect
    EXPECT_TRUE(audio.getBackend().isVoicePlaying());
    // Starts the voice again for a stretch from 1.25 to 1.5 seconds; both times are added to the
    // log line, which the plain start leaves out.
    EXPECT_TRUE(audio.playNarration(voice, 1.25, 1.5));
    audio.stopNarration();
    EXPECT_FALSE(audio.getBackend().isVoicePlaying());
    // A missing narration returns false, yet its start is logged all the same, as the last
    // expected line shows.
    EXPECT_FALSE(audio.playNarration(path("Sound/Narration/none.mp3")));
    EXPECT_EQ(
        lines(readFile(path("audio.log"))),
        (std::vector<std::string>{"narration-start " + voice, "narration-word 0 Mercury", "effect-stop-all",
                                  "narration-start " + voice + " 1.25 1.5", "narration-stop",
                                  "narration-start " + path("Sound/Narration/none.mp3")}));
}

TEST_F(AudioTest, SdlMixerBackendKeepsTheVoiceApartFromTheEffects) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::SdlMixerAudio::create();
    if (!backend) GTEST_SKIP() << "no SDL audio device, even the dummy one";
    auto& audio = AudioEngine::instance();
    audio.setBackend(std::move(backend));
    // Four seconds of sound for voice and effects, so none of them runs out by itself while the
    // checks are made.
    const std::string voice = writeFile("Sound/voice.wav", wav(44100 * 4));
    const std::string effect = writeFile("Sound/blip.wav", wav(44100 * 4));
    ASSERT_TRUE(audio.playNarration(voice));
    for (int i = 0; i < 40; ++i) audio.playEffect(effect);  // more than there are channels
    audio.stopAllEffects();
    EXPECT_TRUE(audio.getBackend().isVoicePlaying()) << "the effects neither took nor stopped the voice";
    EXPECT_TRUE(audio.playNarration(voice, 0.5, 0.75));  // a word of it
    EXPECT_TRUE(audio.getBackend().isVoicePlaying());
    // The recording is 4 seconds long, so a stretch beginning at 5 has nothing to play and is
    // refused.
    EXPECT_FALSE(audio.playNarration(voice, 5.0, 6.0)) << "past its end";
    audio.stopNarration();
    EXPECT_FALSE(audio.getBackend().isVoicePlaying());
    EXPECT_FALSE(audio.playNarration(writeFile("Sound/garbage.mp3", std::string(512, '\x5a'))));
    EXPECT_TRUE(logged("garbage.mp3"));
    AudioEngine::resetInstance();  // closes the device
}

}  // namespace
}  // namespace platformtest
