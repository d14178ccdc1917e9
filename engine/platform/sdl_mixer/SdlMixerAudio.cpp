/*
 * Plays music, effects and narration through SDL_mixer. An effect's path goes through chunk(),
 * which decodes and caches it, then pitched(), which caches resampled copies, and the result plays
 * on a free channel. channelIds_ and channelGains_ are indexed by channel and keep the id and gain
 * of the last effect started there. Channels only borrow chunks, so code that frees one halts the
 * channels playing it first. Narration stays on channel 0 and keeps its last decoded sound for
 * replays.
 */
#include "engine/platform/sdl_mixer/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/sdl_mixer/PitchResampler.h"
#include "engine/platform/sdl_mixer/QuietStderr.h"

namespace engine {
namespace {
constexpr int kMixChannels = 32;
constexpr int kVoiceChannel = 0;  // reserved: effects never take it

int pitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * 100.0f));
}

// A chunk that owns an SDL-allocated copy of the samples (Mix_FreeChunk frees both).
Mix_Chunk* chunkFromBytes(const void* data, size_t bytes) {
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) return nullptr;
    chunk->abuf = static_cast<Uint8*>(SDL_malloc(bytes ? bytes : 1));
    if (!chunk->abuf) {
        SDL_free(chunk);
        return nullptr;
    }
    std::memcpy(chunk->abuf, data, bytes);
    chunk->alen = static_cast<Uint32>(bytes);
    // Marks the samples as the chunk's own, which is what makes Mix_FreeChunk free them too.
    chunk->allocated = 1;
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::create() {
    bool opened = false, mp3 = false;
    std::string error;
    {
        // The inner scope puts standard error back before the log calls below run.
        QuietStderr quiet;
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (opened) {
            mp3 = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
            // Copied now because opening the device can replace SDL's error text.
            if (!mp3) error = Mix_GetError();
            opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
        if (!opened) {
            error = SDL_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!opened) {
        logWarning("audio: no sound device (%s); sound is off", error.c_str());
        return nullptr;
    }
    if (!mp3) logWarning("audio: MP3 decoding unavailable (%s)", error.c_str());
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    // The device may open with other values than those asked for, and decoded chunks follow the
    // real ones, so pitched() and playVoice() calculate with these.
    Mix_QuerySpec(&audio->frequency_, &audio->format_, &audio->channels_);
    int channels = Mix_AllocateChannels(kMixChannels);
    // Keeps channel 0 out of the search that Mix_PlayChannel(-1, ...) makes in playEffect().
    Mix_ReserveChannels(1);
    audio->channelIds_.assign(static_cast<size_t>(channels), 0);
    audio->channelGains_.assign(static_cast<size_t>(channels), 1.0f);
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    // Sounds are halted first, then freed while the device is still open; the shutdown then runs
    // in the reverse order of create().
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    releaseVoice();
    for (auto& [path, m] : music_) Mix_FreeMusic(m);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [key, c] : pitchedChunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Failures are not cached, so a file that does not load is tried and logged again on the next
// request.
Mix_Music* SdlMixerAudio::music(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        logWarning("audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[path] = m;
    return m;
}

void SdlMixerAudio::preloadMusic(const std::string& path) {
    music(path);
}

// The old track stops even when the new one cannot be loaded; current_ is then null and
// rewindMusic() does nothing.
void SdlMixerAudio::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    current_ = music(path);
    if (current_ && Mix_PlayMusic(current_, loop ? -1 : 0) != 0)
        logWarning("audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
}

void SdlMixerAudio::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (!releaseData) return;
    // Frees all loaded tracks, not just the current one; current_ borrows from music_ and has to
    // be reset with it.
    for (auto& [p, m] : music_) Mix_FreeMusic(m);
    music_.clear();
    current_ = nullptr;
}

void SdlMixerAudio::pauseMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlMixerAudio::rewindMusic() {
    if (current_ && Mix_PlayingMusic()) Mix_RewindMusic();
}

void SdlMixerAudio::setMusicVolume(float volume) {
    // A volume of 0.5 becomes 64 of SDL_mixer's 128.
    Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlMixerAudio::isMusicPlaying() const {
    // SDL_mixer counts paused music as playing, so the pause is checked separately.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        logWarning("audio: cannot load effect %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

// Returns null only when the file itself does not load; if no copy can be made, the effect plays
// at its own pitch. The caches own the returned chunk.
Mix_Chunk* SdlMixerAudio::pitched(const std::string& path, float pitch) {
    Mix_Chunk* base = chunk(path);
    if (!base || pitchKey(pitch) == 100) return base;
    auto key = std::make_pair(path, pitchKey(pitch));
    auto it = pitchedChunks_.find(key);
    if (it != pitchedChunks_.end()) return it->second;
    // Uses the rounded pitch, so the cached copy does not depend on which nearby pitch was asked
    // for first.
    float step = static_cast<float>(key.second) / 100.0f;
    Mix_Chunk* made = nullptr;
    if (format_ == AUDIO_S16SYS) {
        // alen counts bytes: 400 bytes of 16-bit stereo are 100 frames, which pitch 2 turns into
        // 50 frames, or 200 bytes.
        size_t frames = base->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
        auto out = resamplePitch(reinterpret_cast<const int16_t*>(base->abuf), frames, channels_, step);
        made = chunkFromBytes(out.data(), out.size() * sizeof(int16_t));
    } else if (format_ == AUDIO_F32SYS) {
        size_t frames = base->alen / (sizeof(float) * static_cast<size_t>(channels_));
        auto out = resamplePitch(reinterpret_cast<const float*>(base->abuf), frames, channels_, step);
        made = chunkFromBytes(out.data(), out.size() * sizeof(float));
    } else {
        log("audio: pitch is not supported for device format 0x%x; %s plays at its own pitch", format_,
            path.c_str());
        return base;
    }
    if (!made) return base;
    pitchedChunks_[key] = made;
    return made;
}

// Loads and resamples as playing would, so a call also fills the caches.
size_t SdlMixerAudio::chunkBytes(const std::string& path, float pitch) {
    Mix_Chunk* c = pitched(path, pitch);
    return c ? c->alen : 0;
}

void SdlMixerAudio::preloadEffect(const std::string& path) {
    chunk(path);
}

bool SdlMixerAudio::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                               float gain) {
    Mix_Chunk* c = pitched(path, pitch);
    if (!c) return false;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With every unreserved channel busy the result is -1 and the new effect is dropped; no
    // running sound is cut off. The upper check guards the indexing below.
    if (channel < 0 || static_cast<size_t>(channel) >= channelIds_.size()) {
        log("audio: no free channel for %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    channelIds_[channel] = id;
    channelGains_[channel] = gain;
    // A channel keeps its volume from the previous sound, so it is set at each start: gain 0.5 at
    // effects volume 0.5 gives 32 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * effectsVolume_ * MIX_MAX_VOLUME)));
    // Panning lowers the far side and leaves the near one full: pan 0.5 gives left 128, right 255.
    // pan must lie within -1 to 1, or a level goes negative and wraps in the cast.
    auto left = static_cast<Uint8>(std::lround(255 * (pan <= 0 ? 1.0f : 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * (pan >= 0 ? 1.0f : 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    return true;
}

void SdlMixerAudio::stopEffect(unsigned id) {
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        // Ids stay in the table after a sound ends, so idle channels are skipped.
        if (channelIds_[ch] == id && Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
    }
}

void SdlMixerAudio::stopAllEffects() {
    for (int ch = kVoiceChannel + 1; ch < static_cast<int>(channelIds_.size()); ++ch) Mix_HaltChannel(ch);
}

void SdlMixerAudio::haltChannelsPlaying(const Mix_Chunk* c) {
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        // Mix_GetChunk still returns the last chunk after it has finished, hence the check that
        // the channel is playing.
        if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == c)
            Mix_HaltChannel(static_cast<int>(ch));
    }
}

void SdlMixerAudio::unloadEffect(const std::string& path) {
    // A chunk must not be freed while a channel still plays it.
    for (auto it = pitchedChunks_.begin(); it != pitchedChunks_.end();) {
        // Each pitch step has its own copy, under keys such as (path, 80) and (path, 125), so the
        // whole map is searched.
        if (it->first.first == path) {
            haltChannelsPlaying(it->second);
            Mix_FreeChunk(it->second);
            it = pitchedChunks_.erase(it);
        } else {
            ++it;
        }
    }
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    haltChannelsPlaying(it->second);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

// voicePart_ points into the samples of voiceSound_, so the two go together. The cleared path
// makes the next playVoice() decode again.
void SdlMixerAudio::releaseVoice() {
    Mix_HaltChannel(kVoiceChannel);
    if (voicePart_) Mix_FreeChunk(voicePart_);
    if (voiceSound_) Mix_FreeChunk(voiceSound_);
    voicePart_ = voiceSound_ = nullptr;
    voicePath_.clear();
}

bool SdlMixerAudio::playVoice(const std::string& path, double from, double to) {
    Mix_HaltChannel(kVoiceChannel);
    if (voicePart_) Mix_FreeChunk(voicePart_);
    voicePart_ = nullptr;
    // The same path keeps its decoded sound, so playing another part of it needs no new decoding.
    if (path != voicePath_) {
        releaseVoice();
        voiceSound_ = Mix_LoadWAV(path.c_str());
        if (!voiceSound_) {
            log("audio: cannot load voice %s (%s)", path.c_str(), Mix_GetError());
            return false;
        }
        voicePath_ = path;
    }
    Mix_Chunk* play = voiceSound_;
    // A `to` not above `from` means up to the end: (0, 0) plays the whole sound without a view,
    // (2, 0) plays from second 2 on.
    if (from > 0 || to > from) {
        const size_t frameBytes = static_cast<size_t>(channels_) * (SDL_AUDIO_BITSIZE(format_) / 8);
        const size_t frames = voiceSound_->alen / frameBytes;
        auto frameAt = [&](double seconds) {
            // Times are clamped to the sound and cut to whole frames, which keeps the channels
            // aligned: 1.5 s at 44100 Hz is frame 66150.
            return std::min(frames, static_cast<size_t>(std::max(0.0, seconds) * frequency_));
        };
        const size_t first = frameAt(from), last = to > from ? frameAt(to) : frames;
        // A start at or past the end leaves nothing to play.
        if (last <= first) return false;
        voicePart_ = Mix_QuickLoad_RAW(voiceSound_->abuf + first * frameBytes,
                                       static_cast<Uint32>((last - first) * frameBytes));
        if (!voicePart_) return false;
        play = voicePart_;
    }
    // Narration plays at full level, whatever the effects volume.
    Mix_Volume(kVoiceChannel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(kVoiceChannel, play, 0) < 0) {
        log("audio: cannot play voice %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudio::stopVoice() {
    // The decoded sound is kept for a replay.
    Mix_HaltChannel(kVoiceChannel);
}

bool SdlMixerAudio::isVoicePlaying() const {
    return Mix_Playing(kVoiceChannel) != 0;
}

// Rescales channels by their remembered gains, so sounds already playing keep their balance; later
// effects read effectsVolume_ when they start.
void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (size_t ch = kVoiceChannel + 1; ch < channelGains_.size(); ++ch)
        Mix_Volume(static_cast<int>(ch),
                   static_cast<int>(std::lround(channelGains_[ch] * volume * MIX_MAX_VOLUME)));
}

}  // namespace engine
