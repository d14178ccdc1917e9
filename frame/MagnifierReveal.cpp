/*
 * Cuts one texture into columns side by side and turns the slider value into an opacity for each,
 * by its index in magnifierStrips.
 */
#include "frame/MagnifierReveal.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kSoftEdge = 5;  // columns left of v that fade
constexpr int kSoftStart = 204, kSoftStep = 40;
constexpr int kWholePicture = MagnifierReveal::kStripCount - 1;

}  // namespace

uint8_t MagnifierReveal::stripOpacity(int i, int v) {
    if (v == 0) return 0;
    // Without this case the soft edge would leave the last columns faded at the slider's end.
    if (v == kWholePicture) return 255;
    if (i > v) return 0;
    if (i < v - kSoftEdge) return 255;
    // For v = 100, column 94 is opaque, 95 gets 204, 100 gets 4 and 101 nothing. Near the left
    // edge the band is cut at column 0, so it still starts at 204: v = 3 gives 204, 164, 124, 84.
    int bandStart = std::max(0, v - kSoftEdge);
    return static_cast<uint8_t>(kSoftStart - kSoftStep * (i - bandStart));
}

void MagnifierReveal::load(engine::Node* page, const std::string& picturePath) {
    magnifierStrips.clear();
    engine::Texture* texture = engine::TextureCache::instance().addImage(picturePath);
    if (!texture || !page) return;
    for (int i = 0; i < kStripCount; ++i) {
        engine::Sprite* strip = engine::Sprite::createWithTexture(texture);
        if (!strip) continue;
        strip->setPosition(i + kLeft, kCentreY);
        strip->setAnchorPoint({0, 0.5f});
        strip->setTextureRect(engine::Rect(static_cast<float>(i), 0, 1, kStripHeight));
        strip->setOpacity(0);
        page->addChild(strip);
        magnifierStrips.pushBack(strip);
    }
}

void MagnifierReveal::apply(float sliderValue) {
    int v = static_cast<int>(sliderValue);
    int i = 0;
    for (engine::Sprite* strip : magnifierStrips) strip->setOpacity(stripOpacity(i++, v));
}
