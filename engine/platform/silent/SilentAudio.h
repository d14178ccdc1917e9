// SilentAudio: the audio backend of headless runs and tests. Plays nothing but keeps the state a
// device would (which music is loaded, playing or paused, which effects are loaded and sounding)
// and logs a missing file the way a device backend does.
#pragma once

#include <set>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace engine {

class SilentAudio : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override {}
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return playing_ && !paused_; }

    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override { looping_.erase(id); }
    void stopAllEffects() override { looping_.clear(); }
    void unloadEffect(const std::string& path) override { effects_.erase(path); }
    void setEffectsVolume(float) override {}
    bool playVoice(const std::string& path, double from, double to) override;
    void stopVoice() override { voice_.clear(); }
    bool isVoicePlaying() const override { return !voice_.empty(); }
    /// The file the voice plays, empty when silent.
    const std::string& voicePath() const { return voice_; }

    bool isMusicLoaded(const std::string& path) const { return music_.count(path) != 0; }
    bool isEffectLoaded(const std::string& path) const { return effects_.count(path) != 0; }
    /// Looping effects keep sounding until stopped; one-shots end at once.
    size_t loopingEffects() const { return looping_.size(); }

  private:
    /// Whether the file is there; logs once per call when it is not.
    static bool present(const std::string& path, const char* what);

    std::set<std::string> music_, effects_;
    std::set<unsigned> looping_;
    std::string voice_;
    bool playing_ = false, paused_ = false;
};

}  // namespace engine
