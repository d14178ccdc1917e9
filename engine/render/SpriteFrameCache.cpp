/*
 * Keeps sprite frames by name and remembers which sheet supplied them. frames_ holds the frames,
 * frameSheet_ maps a name to the sheet that last supplied it, and sheets_ lists the names read
 * from a sheet. Loading fills the three together; the removal methods must keep them in step,
 * mostly through forget, which clears the sheet records but leaves frames_ to its caller.
 */
#include "engine/render/SpriteFrameCache.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/SpriteSheetReader.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
std::unique_ptr<SpriteFrameCache>& slot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    if (!slot()) slot().reset(new SpriteFrameCache());
    return *slot();
}

// Destroys the cache; the next instance() call makes an empty one, so references obtained earlier
// must not be used.
void SpriteFrameCache::resetInstance() {
    slot().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFullPath) {
    std::string error;
    std::optional<SpriteSheet> sheet = readSpriteSheet(plistFullPath, error);
    if (!sheet) {
        logWarning("cannot load sprite sheet %s: %s", plistFullPath.c_str(), error.c_str());
        return false;
    }
    std::string atlasPath =
        (std::filesystem::path(plistFullPath).parent_path() / sheet->textureFileName).string();
    Texture* atlas = TextureCache::instance().addImage(atlasPath);  // logs the path when it fails
    if (!atlas) return false;
    // Sprite::getQuad divides by the texture's real size, so rectangles measured on an atlas of
    // another size would cut the wrong pixels. The maps are still untouched at this point.
    if (atlas->getContentSize() != sheet->atlasSize) {
        logWarning("cannot load sprite sheet %s: atlas %s is %dx%d, the sheet says %dx%d",
                   plistFullPath.c_str(), atlasPath.c_str(), atlas->getPixelsWide(), atlas->getPixelsHigh(),
                   static_cast<int>(sheet->atlasSize.width), static_cast<int>(sheet->atlasSize.height));
        return false;
    }
    std::set<std::string>& names = sheets_[plistFullPath];
    for (const SheetFrame& f : sheet->frames) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(atlas, f.rect, f.rotated, f.offset, f.sourceSize);
        if (!frame) continue;
        frame->setName(f.name);
        frames_[f.name] = frame;
        // When two sheets share a name, the later one takes over the frame and its ownership,
        // though the earlier sheet's set still lists the name.
        frameSheet_[f.name] = plistFullPath;
        names.insert(f.name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFullPath) const {
    return sheets_.count(plistFullPath) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    RefPtr<SpriteFrame> hold(frame);
    // Detaches the name from its sheet, so removing that sheet later leaves this frame in place.
    forget(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFullPath) {
    auto sheet = sheets_.find(plistFullPath);
    if (sheet == sheets_.end()) return;
    for (const std::string& name : sheet->second) {
        auto owner = frameSheet_.find(name);
        // If sheets A and B both supplied a name and B came last, removing A must keep B's frame.
        // The maps are edited directly because forget would change the set this loop is walking.
        if (owner == frameSheet_.end() || owner->second != plistFullPath) continue;  // replaced since
        frameSheet_.erase(owner);
        frames_.erase(name);
    }
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    forget(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that only this map holds the frame.
        if (it->second->referenceCount() == 1) {
            // Copied because erasing the entry destroys the key that forget still needs.
            std::string name = it->first;
            it = frames_.erase(it);
            forget(name);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    frameSheet_.clear();
    sheets_.clear();
}

void SpriteFrameCache::forget(const std::string& name) {
    auto owner = frameSheet_.find(name);
    if (owner == frameSheet_.end()) return;
    auto sheet = sheets_.find(owner->second);
    if (sheet != sheets_.end()) {
        sheet->second.erase(name);
        // A sheet that loses its last name stops counting as loaded.
        if (sheet->second.empty()) sheets_.erase(sheet);
    }
    frameSheet_.erase(owner);
}

}  // namespace engine
