/*
 * Holds a texture, the rectangle to show and how that rectangle was trimmed or turned, and emits
 * the result as one quad. The factories find a texture or frame and hand it to an init method,
 * which runs init before setting the picture. Changes of rectangle go through
 * setTextureRectInternal, so the content size follows. At drawing, getQuad derives corners and
 * texture coordinates from this state, and draw applies the transform and colour.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() = default;

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& fullPath) {
    Texture* texture = TextureCache::instance().addImage(fullPath);
    if (!texture) return nullptr;
    Sprite* sprite = createWithTexture(texture);
    // initWithTexture has already stored the texture's own path; the path asked for replaces it.
    if (sprite) sprite->resourceName_ = fullPath;
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect({0, 0}, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rectInPixels) {
    if (!texture) return nullptr;
    auto* sprite = new Sprite();
    // The sprite joins the autorelease scheme only after init succeeds, so a failed one is deleted
    // directly.
    if (!sprite->initWithTexture(texture, rectInPixels)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        logWarning("sprite frame not found: %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rectInPixels) {
    if (!texture || !init()) return false;
    texture_ = texture;
    resourceName_ = texture->getPath();
    setTextureRect(rectInPixels);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Must be read before texture_ changes. A sprite showing a 32x32 rectangle keeps that
    // rectangle on the new texture, while an empty one takes the whole texture below.
    bool hadTexture = texture_ && rect_.size.width > 0 && rect_.size.height > 0;
    // A frame refers to its own texture, so it is dropped when the texture differs. The rectangle,
    // rotation and offset stay.
    if (texture != texture_.get()) frame_.reset();
    texture_ = texture;
    if (!texture) {
        // The emptied rectangle also makes the next setTexture take the whole of its texture.
        setTextureRectInternal({}, false, {}, {});
        resourceName_.clear();
        return;
    }
    resourceName_ = texture->getPath();
    if (!hadTexture) setTextureRect(Rect({0, 0}, texture->getContentSize()));
}

void Sprite::setTexture(const std::string& fullPath) {
    Texture* texture = TextureCache::instance().addImage(fullPath);
    // Returning here matters: passing null on would empty the sprite.
    if (!texture) return;
    setTexture(texture);
}

// Replaces a frame's layout with a plain one: no rotation, no offset, and an untrimmed size equal
// to the rectangle.
void Sprite::setTextureRect(const Rect& rectInPixels) {
    frame_.reset();
    setTextureRectInternal(rectInPixels, false, {0, 0}, rectInPixels.size);
}

void Sprite::setTextureRectInternal(const Rect& rect, bool rotated, const Vec2& offset,
                                    const Size& untrimmed) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    setContentSize(untrimmed);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    texture_ = frame->getTexture();
    // An unnamed frame, such as one made directly, is reported by its texture's path.
    resourceName_ = frame->getName().empty() ? frame->getTexture()->getPath() : frame->getName();
    setTextureRectInternal(frame->getRect(), frame->isRotated(), frame->getOffset(),
                           frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        logWarning("sprite frame not found: %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Without a held frame, each call builds a new one and does not store it, so two calls return
// different objects.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (frame_) return frame_.get();
    if (!texture_) return nullptr;
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture_.get(), rect_, rotated_, offset_, getContentSize());
    // The names differ when setSpriteFrame was followed by setTextureRect: the frame is gone but
    // its name remains, and the rebuilt frame takes it over.
    if (frame && resourceName_ != texture_->getPath()) frame->setName(resourceName_);
    return frame;
}

void Sprite::getQuad(Vec2 (&corners)[4], Vec2 (&uvs)[4]) const {
    const Size& content = getContentSize();
    float w = rect_.size.width, h = rect_.size.height;
    // Centres the trimmed rectangle in the untrimmed size, then shifts it by the offset. Content
    // 100x80, rectangle 60x40 and offset (5, -10) give x0 = 20 + 5 = 25 and y0 = 20 - 10 = 10.
    float x0 = (content.width - w) * 0.5f + offset_.x;
    float y0 = (content.height - h) * 0.5f + offset_.y;
    corners[0] = {x0, y0};
    corners[1] = {x0 + w, y0};
    corners[2] = {x0 + w, y0 + h};
    corners[3] = {x0, y0 + h};

    float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.0f;
    float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.0f;
    float x = rect_.origin.x, y = rect_.origin.y;
    if (!rotated_) {
        float l = x / tw, r = (x + w) / tw, t = y / th, b = (y + h) / th;
        // Texture v grows downwards while node y grows upwards, so the bottom corners take the
        // larger v.
        uvs[0] = {l, b};
        uvs[1] = {r, b};
        uvs[2] = {r, t};
        uvs[3] = {l, t};
    } else {
        // Stored turned 90 degrees clockwise: the picture's left edge is the region's top edge.
        float l = x / tw, r = (x + h) / tw, t = y / th, b = (y + w) / th;
        // Width and height trade places in the texture: a 60x40 frame covers 40 across and 60
        // down, and its bottom-left corner is the region's top-left.
        uvs[0] = {l, t};
        uvs[1] = {l, b};
        uvs[2] = {r, b};
        uvs[3] = {r, t};
    }
    // Swapping by picture corner, after the rotation is resolved, makes one flip rule serve both
    // storage layouts.
    if (flippedX_) {
        std::swap(uvs[0], uvs[1]);
        std::swap(uvs[2], uvs[3]);
    }
    if (flippedY_) {
        std::swap(uvs[0], uvs[3]);
        std::swap(uvs[1], uvs[2]);
    }
}

void Sprite::draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (!texture_ || opacity == 0 || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Vec2 corners[4], uvs[4];
    getQuad(corners, uvs);
    Color4B c{color.r, color.g, color.b, opacity};
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {transform.apply(corners[i]), uvs[i], c};
    list.addQuad(texture_.get(), blend_, v);
}

}  // namespace engine
