// ScrollView: a window (the view size, which is also the node's content size) onto a larger
// container node. The content offset is the container's position inside the window: (0, 0) shows
// the container's bottom-left corner at the window's bottom-left corner; negative x shows parts
// further right. The offset can be set at once or animated over a duration; the delegate hears
// every change. Children are clipped to the window.
//
// With its own touch handling on (the default) a drag that begins inside the window moves the
// content along the allowed direction. Without bouncing the content stays within its bounds
// (offsets from minContainerOffset to maxContainerOffset); with bouncing a drag may pull it past
// an edge and it slides back when the finger lifts. Offsets set by code are clamped only when
// bouncing is off.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class ScrollView : public Layer {
  public:
    /// The control's values: 0 horizontal, 1 vertical, 2 both.
    enum class Direction { Horizontal = 0, Vertical = 1, Both = 2 };
    /// How long the content takes to slide back inside its bounds, and `setContentOffset(.., true)`.
    static constexpr float kBounceDuration = 0.15f;
    /// A drag counts once the finger has travelled this far, so a tap does not nudge the content.
    static constexpr float kDragThreshold = 7.0f;

    /// A view of this size; without a container, an empty layer becomes the container.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    /// Replaces the container (the old one is removed with cleanup); its anchor becomes (0, 0) and
    /// its position the offset (0, 0).
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }

    void setDirection(Direction direction) { direction_ = direction; }
    void setDirection(int direction) { direction_ = static_cast<Direction>(direction); }
    Direction getDirection() const { return direction_; }

    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Slides the container to `offset` over `seconds`; the delegate hears every frame of it.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    /// Whether an animated offset is running.
    bool isAnimatingOffset() const;
    /// The lowest and highest offsets that keep the window filled with content.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    /// The container's scale; the delegate hears of it.
    void setZoomScale(float scale);
    float getZoomScale() const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    /// Switches the view's own touch handling (a scene-graph listener that does not swallow).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return static_cast<bool>(listener_); }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    /// The window in world (design) coordinates.
    Rect getViewRect() const;

    const char* kind() const override { return "ScrollView"; }
    const char* className() const override { return "ScrollView"; }

  private:
    static constexpr int kAnimationTag = 0x5c011;
    Vec2 clamped(const Vec2& offset) const;
    void notifyScrolled();
    void stopAnimatedOffset();
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);

    RefPtr<Node> container_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;  // not owned: usually the view's owner
    ListenerHandle<TouchListener> listener_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 dragStartLocation_;
    Vec2 dragStartOffset_;
};

}  // namespace engine
