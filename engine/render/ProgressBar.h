// ProgressBar: shows a part of a sprite's picture that grows with a percentage from 0 to 100, as
// a bar. The midpoint is where the bar grows from and the change rate says which axes grow: the
// loading bar uses midpoint (0, 0) and rate (1, 0), filling from left to right at full height.
// The bar has the sprite's content size and draws the sprite's picture with its own transform,
// opacity and colour (the sprite itself is not part of the scene).
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressBar : public Node {
  public:
    enum class Type { Bar };

    static ProgressBar* create(Sprite* sprite);
    /// From one image; null (and one log line with the path) when it cannot load.
    static ProgressBar* create(const std::string& imageFullPath);
    bool init(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Each coordinate 0..1 within the picture.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    /// Each coordinate 0 (that axis always shows whole) to 1 (that axis grows with the percentage).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return changeRate_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    /// The shown part as fractions of the picture (origin bottom-left).
    Rect getShownFraction() const;

    const char* kind() const override { return "ProgressBar"; }
    void draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) override;

    ProgressBar();

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

}  // namespace engine
