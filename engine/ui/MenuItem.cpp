/*
 * Holds the state and callback of one menu button; Menu drives it through selected, unselected and
 * activate, and finds it by containsWorldPoint.
 */
#include "engine/ui/MenuItem.h"

#include "engine/core/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init() {
    return init(Callback{});
}

bool MenuItem::init(Callback callback) {
    if (!Node::init()) return false;
    // Menu's alignment methods place items by their centres and depend on this anchor.
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> hold(this);  // the callback may remove the item or its menu
    callback_(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

// Testing in the item's own space lets the unscaled content size serve as the hit area.
bool MenuItem::containsWorldPoint(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

}  // namespace engine
