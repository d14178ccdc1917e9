// SdlMixerAudio: the audio backend on SDL2_mixer (MP3 through its MP3 decoder). Music streams
// from the file; effects are decoded once into chunks. Pitch other than 1 plays a resampled copy
// of the chunk (cached per pitch step of 0.01); pan sets the channel's left and right levels; gain
// and the effects volume set the channel's volume. The narration voice has a reserved channel of
// its own; its sound is decoded when it starts, and a part of it plays from the decoded samples.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudio : public AudioBackend {
  public:
    /// Opens the audio device; null (and a log line) when there is none.
    static std::unique_ptr<SdlMixerAudio> create();
    ~SdlMixerAudio() override;

    const char* name() const override { return "sdl_mixer"; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    bool playVoice(const std::string& path, double from, double to) override;
    void stopVoice() override;
    bool isVoicePlaying() const override;

    /// The length in bytes of the chunk that plays for this effect and pitch (0 when none); tests.
    size_t chunkBytes(const std::string& path, float pitch);

  private:
    SdlMixerAudio() = default;
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    Mix_Chunk* pitched(const std::string& path, float pitch);
    void haltChannelsPlaying(const Mix_Chunk* chunk);

    std::map<std::string, _Mix_Music*> music_;
    _Mix_Music* current_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitchedChunks_;  // (path, pitch * 100)
    void releaseVoice();

    std::vector<unsigned> channelIds_;
    std::string voicePath_;
    Mix_Chunk* voiceSound_ = nullptr;  // the decoded narration
    Mix_Chunk* voicePart_ = nullptr;   // a view of part of it (no samples of its own)
    std::vector<float> channelGains_;
    float effectsVolume_ = 1;
    int frequency_ = 0, channels_ = 0;
    uint16_t format_ = 0;
};

}  // namespace engine
