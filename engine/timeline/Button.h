// Button: the button widget of timeline files. A sprite with a normal and an optional pressed look
// that reports a touch's life to its callback: began (the touch started inside; the button claims
// it), moved (every move of a claimed touch; the pressed look follows whether it is inside),
// ended (lifted inside) and cancelled (lifted outside, or cancelled by the system). The hit test is
// the button's rectangle (0, 0, content size) in its own space; a hidden, disabled or off-stage
// button (or one under a hidden ancestor) takes no touch.
//
// The button listens to the director's event dispatcher with scene-graph priority (so only while
// on stage), without swallowing: listeners below it still see the touch. handleTouch is the same
// entry for callers that route touches themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"

namespace engine {

class Button : public Sprite {
  public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchCallback = std::function<void(Button* sender, TouchEventType type)>;

    /// A button without pictures (its content size is set by the caller).
    static Button* create();
    /// Looks from frames (the pressed one may be null: the normal look stays while pressed).
    static Button* createWithFrames(SpriteFrame* normal, SpriteFrame* pressed);

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    /// Feeds one phase of a touch at a location in design (world) coordinates. Returns, for
    /// Began, whether the button claimed the touch; for the other phases whether it was tracking it.
    bool handleTouch(TouchEventType phase, const Vec2& location);
    /// Whether a design-space point lies on the button (edges included).
    bool hitTest(const Vec2& location) const;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// Pressed: a claimed touch is down and inside.
    bool isHighlighted() const { return highlighted_; }

    /// Leaving the stage drops a touch in progress (without a callback: the page may be going away).
    void onExit() override;
    const char* kind() const override { return "Button"; }

    Button() = default;
    bool initWithFrames(SpriteFrame* normal, SpriteFrame* pressed);

  private:
    void setHighlighted(bool highlighted);
    bool takesTouches() const;

    TouchCallback callback_;
    RefPtr<SpriteFrame> normal_, pressed_;
    bool enabled_ = true;
    bool tracking_ = false;
    bool highlighted_ = false;
    ListenerHandle<TouchListener> listener_;
};

}  // namespace engine
