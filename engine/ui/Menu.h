// Menu: a layer that holds menu items and handles their touches at scene-graph priority. A touch
// that begins on an enabled, visible item of an enabled, visible menu is claimed (and hidden from
// the listeners after the menu); the item shows selected while the finger is on it and is activated
// when the touch ends on it. A touch that ends elsewhere, or is cancelled, activates nothing.
// Like every layer, a menu places its bottom-left corner at its position, which starts at the
// centre of the visible area; items are placed relative to it. It cascades opacity and colour to
// its items.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
  public:
    /// A menu of these items (nulls are skipped).
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    void addItem(MenuItem* item) { addChild(item); }
    /// A disabled menu claims no touch and activates nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Stacks the items top to bottom, centred on the menu's origin, `padding` points apart.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    /// Lines the items up left to right, centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);

    /// The item being pressed (null when no touch is tracked).
    MenuItem* getTrackedItem() const { return tracked_.get(); }
    TouchListener* getTouchListener() const { return listener_.get(); }

    const char* kind() const override { return "Menu"; }
    const char* className() const override { return "Menu"; }

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    /// The topmost enabled, visible item under a world point.
    MenuItem* itemAt(const Vec2& world) const;
    bool isShownOnScreen() const;
    std::vector<MenuItem*> items() const;

    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
    ListenerHandle<TouchListener> listener_;
};

}  // namespace engine
