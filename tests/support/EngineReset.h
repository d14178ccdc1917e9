// The engine between tests: every engine singleton as a new process finds it.
#pragma once

#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace support {

/// The director first (its scenes hold textures, frames and sounds), reset in place with its view
/// back to the defaults; then the caches, the audio engine, the settings store (not flushed) and
/// the file utilities dropped, to be made anew on their next use.
inline void resetEngine() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setRenderBackend(nullptr);
    director.setDesignResolution({1024, 768});
    director.setFrameSize({1024, 768});
    director.setAnimationInterval(1.0 / 60.0);
    director.setPresentEveryFrame(true);
    engine::AnimationCache::resetInstance();
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
    engine::AudioEngine::resetInstance();
    engine::SettingsStore::resetInstance();
    engine::FileUtils::resetInstance();
}

}  // namespace support
