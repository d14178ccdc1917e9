// MenuItem: a button inside a Menu. It can be enabled or disabled and shown selected (pressed);
// activating an enabled item calls its callback with the item itself. The menu decides when an
// item is selected and activated (Menu.h). Anchor at the centre, like sprites.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = {});
    bool init() override;
    bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    /// Calls the callback when the item is enabled.
    virtual void activate();
    /// Shows the item pressed.
    virtual void selected();
    /// Shows the item released.
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// The area that takes touches, in the parent's space.
    Rect rect() const { return getBoundingBox(); }
    /// Whether a point in world (design) coordinates lies on the item.
    bool containsWorldPoint(const Vec2& world) const;

    const char* kind() const override { return "MenuItem"; }

  private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
