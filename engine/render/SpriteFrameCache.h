// SpriteFrameCache: sprite frames by name, read from sprite sheets (an XML property list beside its
// PNG atlas; the format is in docs/sprite-sheets.md) or added one by one. The cache holds one
// reference to each frame; a frame that only the cache holds is unused and can be purged.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    /// The cache of the run, made on first use.
    static SpriteFrameCache& instance();
    /// Drops the cache and its references; the next instance() makes a new one (tests).
    static void resetInstance();

    /// Reads a sheet and caches its frames (a frame name already cached is replaced; a sheet read
    /// again is read anew). A missing
    /// or broken sheet, or an atlas that does not load, logs one line and adds no frame.
    /// Returns whether frames were added.
    bool addSpriteFramesWithFile(const std::string& plistFullPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFullPath) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The cached frame, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Removes the frames the sheet added (those not since replaced by another sheet).
    void removeSpriteFramesFromFile(const std::string& plistFullPath);
    void removeSpriteFrameByName(const std::string& name);
    /// Drops every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

  private:
    /// Drops the record of which sheet added the frame.
    void forget(const std::string& name);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::string> frameSheet_;        // frame name -> sheet that added it
    std::map<std::string, std::set<std::string>> sheets_;  // sheet -> frame names it added
};

}  // namespace engine
