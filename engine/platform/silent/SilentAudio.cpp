/*
 * Tracks audio state in sets and flags without a device. Music and effects enter their sets once
 * present() has found the file, and playing a path already in its set skips the disk check.
 */
#include "engine/platform/silent/SilentAudio.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

bool SilentAudio::present(const std::string& path, const char* what) {
    if (FileUtils::instance().isFileExist(path)) return true;
    logWarning("audio: cannot load %s %s: no such file", what, path.c_str());
    return false;
}

void SilentAudio::preloadMusic(const std::string& path) {
    if (present(path, "music")) music_.insert(path);
}

void SilentAudio::playMusic(const std::string& path, bool) {
    // The old track counts as stopped before the check, so a missing file leaves nothing playing.
    playing_ = false;
    paused_ = false;
    if (!music_.count(path) && !present(path, "music")) return;
    music_.insert(path);
    playing_ = true;
}

void SilentAudio::stopMusic(bool releaseData) {
    playing_ = false;
    paused_ = false;
    if (releaseData) music_.clear();
}

void SilentAudio::pauseMusic() {
    if (playing_) paused_ = true;
}

void SilentAudio::resumeMusic() {
    paused_ = false;
}

void SilentAudio::preloadEffect(const std::string& path) {
    if (present(path, "effect")) effects_.insert(path);
}

bool SilentAudio::playEffect(unsigned id, const std::string& path, bool loop, float, float, float) {
    if (!effects_.count(path) && !present(path, "effect")) return false;
    effects_.insert(path);
    if (loop) looping_.insert(id);
    return true;
}

// Unlike music and effects, the voice is looked up on disk at each call, and a missing file leaves
// it silent.
bool SilentAudio::playVoice(const std::string& path, double, double) {
    voice_.clear();
    if (!present(path, "voice")) return false;
    voice_ = path;
    return true;
}

}  // namespace engine
