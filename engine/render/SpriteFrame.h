// SpriteFrame: a picture cut from a texture: its rectangle in the texture (pixels, origin top-left),
// whether it is stored turned 90 degrees clockwise, the offset of the trimmed rectangle's centre
// from the untrimmed picture's centre (pixels, y up) and the untrimmed size. Sheets of frames are
// read by SpriteFrameCache (format in docs/sprite-sheets.md).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    /// The whole rectangle of the texture, unrotated, untrimmed.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels);
    /// `rect` is the frame as drawn (before rotation); a rotated frame covers rect.height x
    /// rect.width pixels of the texture at rect.origin.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    /// The name the frame was cached under (empty when it was made directly).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    SpriteFrame() = default;
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
