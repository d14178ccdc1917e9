// MagnifierReveal: the magnified picture the control slider uncovers over a planet page's
// background, as 480 one-pixel columns of one texture (so they draw as one batch). Every frame the
// slider's value v sets the columns: left of v - 5 opaque, a soft edge of six columns from 204 down
// to 4 ending at v, the rest transparent; at 0 nothing shows and at 479 everything does.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"

namespace engine {
class Node;
}

class MagnifierReveal {
  public:
    static constexpr int kStripCount = 480;
    static constexpr float kLeft = 70, kCentreY = 500;
    static constexpr float kStripHeight = 421;

    /// The opacity of strip i for the slider value v.
    static uint8_t stripOpacity(int i, int v);

    /// Replaces the strips with 480 columns of the picture (full path), added to `page` in order.
    /// A missing picture leaves no strips (one log line).
    void load(engine::Node* page, const std::string& picturePath);
    /// Applies the slider value (truncated) to every strip.
    void apply(float sliderValue);

    engine::RefVector<engine::Sprite> magnifierStrips;
};
