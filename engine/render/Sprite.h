// Sprite: a node that draws a rectangle of a texture (or a sprite frame) as one quad with its full
// transform, displayed opacity and displayed colour. Its content size is the rectangle's size (the
// untrimmed size for a frame) and its anchor is the centre by default.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Node {
  public:
    /// An empty sprite (no texture, draws nothing) until a texture or frame is set.
    static Sprite* create();
    /// A picture loaded through the texture cache; null (and one log line) when it cannot load.
    static Sprite* create(const std::string& fullPath);
    static Sprite* createWithTexture(Texture* texture);
    /// `rectInPixels`: origin at the image's top-left, y down.
    static Sprite* createWithTexture(Texture* texture, const Rect& rectInPixels);
    /// A frame of the sprite-frame cache; null (and one log line) when no such frame is cached.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithTexture(Texture* texture, const Rect& rectInPixels);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Draws from another texture, keeping the texture rectangle (a sprite without one takes the
    /// whole texture); null empties the sprite.
    void setTexture(Texture* texture);
    /// Loads through the texture cache; keeps the old texture (and logs) when it cannot load.
    void setTexture(const std::string& fullPath);
    Texture* getTexture() const { return texture_.get(); }
    /// Draws this rectangle of the texture (pixels, origin at the top-left); content size follows.
    void setTextureRect(const Rect& rectInPixels);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setSpriteFrame(SpriteFrame* frame);
    /// A frame of the sprite-frame cache; logs and changes nothing when it is not cached. The sprite
    /// holds the frame it shows, so purging unused frames keeps it.
    void setSpriteFrame(const std::string& frameName);
    /// The frame shown now: the one set, else a new frame of the current texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    /// The asset path or frame name the sprite shows, for dumps.
    const std::string& getResourceName() const { return resourceName_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    const char* kind() const override { return "Sprite"; }
    void draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) override;

    /// The quad's corners in node space and texture coordinates (bottom-left, bottom-right,
    /// top-right, top-left), as drawn; the progress bar cuts from them.
    void getQuad(Vec2 (&corners)[4], Vec2 (&uvs)[4]) const;

    Sprite();

  private:
    void setTextureRectInternal(const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmed);

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame shown, held so a cache purge keeps it
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    BlendMode blend_ = BlendMode::Alpha;
    bool flippedX_ = false, flippedY_ = false;
    std::string resourceName_;
};

}  // namespace engine
