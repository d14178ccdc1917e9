// AudioBackend: what a sound device does for the audio engine (AudioEngine.h). Backends live in
// subfolders (sdl_mixer/: SDL2_mixer with MP3; silent/: no device, for headless runs). Paths are
// as the caller gave them. A backend never throws and never crashes on a missing or undecodable
// file: it logs the path and stays silent.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// A short name for logs ("sdl_mixer", "silent").
    virtual const char* name() const = 0;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    /// Stops; the loaded music stays for the next play unless `releaseData`.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// Back to the start of the current music (playing on if it played).
    virtual void rewindMusic() = 0;
    /// 0 to 1.
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    /// Returns false when nothing plays (missing file, no free channel). `id` names the sound.
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    /// 0 to 1, applied to every effect on top of its gain.
    virtual void setEffectsVolume(float volume) = 0;

    /// The narration voice: one sound at a time on a channel of its own, beside the music and the
    /// effects, at full volume. Plays seconds [from, to) of the file (to <= from: to its end),
    /// replacing what the voice played. False when nothing plays (missing file).
    virtual bool playVoice(const std::string& path, double from, double to) = 0;
    virtual void stopVoice() = 0;
    virtual bool isVoicePlaying() const = 0;
};

}  // namespace engine
