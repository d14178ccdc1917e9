/*
 * Draws a cut-out of a sprite's quad whose size follows a percentage. The setters clamp their
 * input, so getShownFraction can work out a rectangle within 0..1 without further checks. draw
 * then maps that rectangle onto both the corners and the texture coordinates from Sprite::getQuad,
 * which keeps picture and geometry cut at the same place.
 */
#include "engine/render/ProgressBar.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {
namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
// The point at fractions (fx, fy) of a quad given as bottom-left, bottom-right, top-right, top-left.
Vec2 bilinear(const Vec2 (&q)[4], float fx, float fy) {
    return lerp(lerp(q[0], q[1], fx), lerp(q[3], q[2], fx), fy);
}
}  // namespace

ProgressBar::ProgressBar() = default;

ProgressBar* ProgressBar::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    return createAutoreleased<ProgressBar>(sprite);
}

ProgressBar* ProgressBar::create(const std::string& imageFullPath) {
    return create(Sprite::create(imageFullPath));
}

bool ProgressBar::init(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

// Null is ignored, so a bar keeps the sprite it has. The content size is copied here; if the
// sprite changes size later, setSprite must be called again to update it.
void ProgressBar::setSprite(Sprite* sprite) {
    if (!sprite) return;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressBar::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressBar::setBarChangeRate(const Vec2& rate) {
    changeRate_ = {clamp01(rate.x), clamp01(rate.y)};
}

Rect ProgressBar::getShownFraction() const {
    float alpha = percentage_ / 100.0f;
    // Along an axis that grows, the shown part is alpha of the whole, placed so that it grows out
    // of the midpoint; along an axis that does not, it is the whole.
    float sx = (1 - changeRate_.x) + alpha * changeRate_.x;
    // At 25 percent with rate (1, 0), sx is 0.25 and sy is 1. Midpoint x 0 shows 0 to 0.25 of the
    // width; midpoint x 0.5 starts at 0.5 * 0.75 = 0.375 and ends at 0.625.
    float sy = (1 - changeRate_.y) + alpha * changeRate_.y;
    return Rect(midpoint_.x * (1 - sx), midpoint_.y * (1 - sy), sx, sy);
}

void ProgressBar::draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (!sprite_ || !sprite_->getTexture() || opacity == 0) return;
    Rect shown = getShownFraction();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    Vec2 corners[4], uvs[4];
    sprite_->getQuad(corners, uvs);
    const Color3B& tint = sprite_->getColor();
    // Adding 127 rounds to the nearest value, and 255 leaves the other factor unchanged: 255 * 128
    // gives 128.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    Color4B c{mul(color.r, tint.r), mul(color.g, tint.g), mul(color.b, tint.b),
              mul(opacity, sprite_->getOpacity())};
    // Same corner order as getQuad. Interpolating its texture coordinates, rather than the texture
    // rectangle, keeps flipped and rotated sprites right.
    const float fx[4] = {shown.minX(), shown.maxX(), shown.maxX(), shown.minX()};
    const float fy[4] = {shown.minY(), shown.minY(), shown.maxY(), shown.maxY()};
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {transform.apply(bilinear(corners, fx[i], fy[i])), bilinear(uvs, fx[i], fy[i]), c};
    list.addQuad(sprite_->getTexture(), sprite_->getBlendMode(), v);
}

}  // namespace engine
