// AudioEngine: the book's background music, sound effects and narration voice, in front of one
// backend (AudioBackend.h: SDL2_mixer or silent). The host installs the backend at start-up; until
// then (and in tests) the silent backend serves. Every call can be written to an audio log, one line
// per call, with paths exactly as the caller gave them:
//   music-preload PATH | music-play PATH loop|once | music-stop | music-pause | music-resume |
//   music-rewind | music-volume V | effect-preload PATH | effect-play PATH | effect-stop ID |
//   effect-stop-all | effect-unload PATH | effects-volume V |
//   narration-start PATH [FROM TO] | narration-word K WORD | narration-stop
// (V, FROM and TO printed with %g; K counts the narration's words from 0). Depends on the standard library;
// only the backends touch a device.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace engine {

class AudioEngine {
  public:
    /// The audio engine of the run, made on first use.
    static AudioEngine& instance();
    /// Drops it; the next instance() makes a new one: the silent backend, no audio log, default
    /// volumes (tests).
    static void resetInstance();

    /// Installs a backend (null installs the silent one).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }
    /// Writes every later call to this file (truncated first); an empty path stops the log.
    bool setAudioLog(const std::string& path);

    // --- background music ---
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    /// Stops the music; its data stays loaded for the next play unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }
    /// Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    /// The path of the last music played (empty before any).
    const std::string& getBackgroundMusicPath() const { return musicPath_; }

    // --- effects ---
    void preloadEffect(const std::string& path);
    /// Plays an effect; pitch 1 is the recorded speed, pan -1 (left) to 1 (right), gain 0 to 1.
    /// Returns the sound's id (never 0), or 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // --- narration ---
    /// The voice reads a narration's sound, or seconds [from, to) of it (a word); it replaces the
    /// narration playing. False when nothing plays.
    bool playNarration(const std::string& path, double from = 0, double to = 0);
    void stopNarration();
    /// Only a log line: the narration's word `index` is being read.
    void logNarrationWord(int index, const std::string& word);

  private:
    AudioEngine();
    void logLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::unique_ptr<AudioBackend> backend_;
    FILE* log_ = nullptr;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::string musicPath_;
    unsigned nextEffectId_ = 1;

  public:
    ~AudioEngine();
};

}  // namespace engine
