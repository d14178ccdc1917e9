#include "engine/render/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string&) {
    return false;  // reader follows
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFullPath) const {
    return sheets_.count(plistFullPath) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    frames_[name] = frame;
    frameSheet_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string&) {}
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}
void SpriteFrameCache::removeUnusedSpriteFrames() {}
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace engine
