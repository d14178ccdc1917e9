// AnimationCache: the cache of frame animations. The book never defines animations here; it only
// drops the cache to free memory before it builds a new scene, so the cache holds no entries
// beyond what callers add by name.
#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

class AnimationCache {
  public:
    /// The cache of the run, made on first use.
    static AnimationCache& instance();
    /// Drops the cache and everything it holds; the next instance() makes a new one.
    static void resetInstance();
    /// Whether the cache exists now (tests check that it was destroyed).
    static bool hasInstance();

    /// Holds an animation (any Ref) under a name.
    void addAnimation(Ref* animation, const std::string& name);
    Ref* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    size_t size() const { return animations_.size(); }

  private:
    std::map<std::string, RefPtr<Ref>> animations_;
};

}  // namespace engine
