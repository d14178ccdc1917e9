/*
 * Keeps one cache in a static slot that instance() fills on demand, resetInstance() empties and
 * hasInstance() inspects without filling; a reference from instance() is invalid after a reset.
 */
#include "engine/render/AnimationCache.h"

#include <memory>

namespace engine {
namespace {
std::unique_ptr<AnimationCache>& slot() {
    static std::unique_ptr<AnimationCache> instance;
    return instance;
}
}  // namespace

AnimationCache& AnimationCache::instance() {
    if (!slot()) slot().reset(new AnimationCache());
    return *slot();
}

void AnimationCache::resetInstance() {
    slot().reset();
}

bool AnimationCache::hasInstance() {
    return slot() != nullptr;
}

void AnimationCache::addAnimation(Ref* animation, const std::string& name) {
    // A null animation is ignored and leaves an existing entry of that name in place.
    if (animation) animations_[name] = animation;
}

Ref* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

}  // namespace engine
