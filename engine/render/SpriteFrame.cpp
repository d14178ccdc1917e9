/*
 * Makes frames by one route: the short factory fills in no rotation, no offset and an untrimmed
 * size, then calls the full one.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rectInPixels) {
    return createWithTexture(texture, rectInPixels, false, {0, 0}, rectInPixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    return createAutoreleased<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels,
                                           originalSizeInPixels);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    // Refusing null gives an initialised frame a texture, which Sprite::setSpriteFrame relies on
    // when it reads the path of an unnamed frame.
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace engine
