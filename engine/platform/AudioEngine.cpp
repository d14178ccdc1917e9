/*
 * Puts one audio interface in front of a replaceable backend. A playback call writes its line to
 * the optional log, then goes on to the backend, so the log shows what was asked for even when
 * nothing sounds. The engine itself keeps what must outlast a backend: both volumes, the last
 * music path and the counter for effect ids. Volumes are clamped before they are stored, logged or
 * passed on.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <cstdarg>

#include "engine/core/Log.h"
#include "engine/platform/silent/SilentAudio.h"

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}
float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    // The constructor is private, so std::make_unique cannot reach it and the object is made with
    // new here.
    if (!slot()) slot().reset(new AudioEngine());
    return *slot();
}

void AudioEngine::resetInstance() {
    slot().reset();
}

// Starting with the silent backend keeps backend_ non-null, which the other methods rely on when
// they call it without a check.
AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudio>()) {}

AudioEngine::~AudioEngine() {
    if (log_) std::fclose(log_);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
    // A new backend knows nothing of volumes set earlier, so both are handed over. Music that was
    // playing is not restarted.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    log("audio: %s backend", backend_->name());
}

bool AudioEngine::setAudioLog(const std::string& path) {
    // Closed before the open below, so choosing the same path again starts from an empty file.
    // With log_ null, a failed open simply leaves logging off.
    if (log_) std::fclose(log_);
    log_ = nullptr;
    if (path.empty()) return true;
    log_ = std::fopen(path.c_str(), "w");
    if (!log_) logWarning("audio: cannot open the audio log %s", path.c_str());
    return log_ != nullptr;
}

void AudioEngine::logLine(const char* format, ...) {
    if (!log_) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log_, format, args);
    va_end(args);
    std::fputc('\n', log_);
    // Flushed per line, so the log is complete up to the last call even if the process dies.
    std::fflush(log_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    logLine("music-preload %s", path.c_str());
    backend_->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    logLine("music-play %s %s", path.c_str(), loop ? "loop" : "once");
    // Remembered whether or not the backend manages to play it, and kept after a stop.
    musicPath_ = path;
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    logLine("music-stop");
    backend_->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    logLine("music-pause");
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    logLine("music-resume");
    backend_->resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    logLine("music-rewind");
    backend_->rewindMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped first, so the getter, the log and the backend agree: 1.5 is stored, logged and
    // applied as 1.
    musicVolume_ = unit(volume);
    logLine("music-volume %g", musicVolume_);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) {
    logLine("effect-preload %s", path.c_str());
    backend_->preloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    logLine("effect-play %s", path.c_str());
    // The id is used up even if the backend then refuses the sound. After the largest unsigned
    // value the counter wraps to 0 and is moved on to 1, because 0 tells the caller that nothing
    // plays.
    unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    if (!backend_->playEffect(id, path, loop, pitch, std::clamp(pan, -1.0f, 1.0f), unit(gain))) return 0;
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    logLine("effect-stop %u", id);
    backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    logLine("effect-stop-all");
    backend_->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& path) {
    logLine("effect-unload %s", path.c_str());
    backend_->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = unit(volume);
    logLine("effects-volume %g", effectsVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

bool AudioEngine::playNarration(const std::string& path, double from, double to) {
    // The range is logged only when it is one: 1.5 to 2 gives "narration-start PATH 1.5 2", while
    // the default 0 and 0 logs the path alone.
    if (to > from)
        logLine("narration-start %s %g %g", path.c_str(), from, to);
    else
        logLine("narration-start %s", path.c_str());
    return backend_->playVoice(path, from, to);
}

void AudioEngine::stopNarration() {
    logLine("narration-stop");
    backend_->stopVoice();
}

void AudioEngine::logNarrationWord(int index, const std::string& word) {
    logLine("narration-word %d %s", index, word.c_str());
}

}  // namespace engine
