/*
 * Gathers menu items under one layer, routes touches to them and lays them out in a column or row.
 * One touch at a time is followed: onTouchBegan stores the pressed item in tracked_, moves toggle
 * its selected state, and the end or cancellation releases it. Hit testing and layout both go
 * through items(), so child order decides which item is on top and which comes first in a row.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Director.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::init() {
    return init({});
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size visible = Director::instance().getVisibleSize();
    // Relies on Layer::init having run; a visible area of 480 by 320 puts the menu's origin at
    // (240, 160).
    setPosition(visible.width / 2, visible.height / 2);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items)
        if (item) addChild(item);

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // These callbacks hold a bare this, so the listener must not call them once the menu is gone.
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    listener_ = Director::instance().getEventDispatcher().listenWithSceneGraphPriority(listener, this);
    return true;
}

// Children that are not menu items are left out, so they neither take touches nor use up space in
// the layouts.
std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> result;
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child)) result.push_back(item);
    return result;
}

// A hidden ancestor hides the menu without changing the menu's own flag, hence the walk up to the
// root.
bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(const Vec2& world) const {
    auto all = items();
    // Later children are drawn over earlier ones: look from the top down.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItem* item = *it;
        // Hidden and disabled items are passed over instead of ending the search, so an enabled
        // item beneath one can still be hit.
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While an item is tracked, a second finger is refused and cannot replace it.
    if (tracked_ || !enabled_ || !isShownOnScreen()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracked_) return;
    // Sliding onto another item does not transfer the press; only the item that was pressed first
    // can light up again.
    bool onItem = itemAt(touch->getLocation()) == tracked_.get();
    if (onItem && !tracked_->isSelected())
        tracked_->selected();
    else if (!onItem && tracked_->isSelected())
        tracked_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracked_) return;
    RefPtr<Menu> hold(this);  // the item's callback may remove this menu
    // The item leaves tracked_ before its callback runs, and the local reference keeps it alive
    // until the function returns.
    RefPtr<MenuItem> item = std::move(tracked_);
    item->unselected();
    if (enabled_ && itemAt(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (!tracked_) return;
    RefPtr<MenuItem> item = std::move(tracked_);
    item->unselected();
}

// Starting from -padding cancels the one padding too many that the loop adds. Two items 40 high
// with padding 10 give a height of 90, and their centres land at 25 and -25.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    auto all = items();
    float height = -padding;
    for (MenuItem* item : all) height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2;
    for (MenuItem* item : all) {
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

// Items 100 and 60 wide with padding 20 give a width of 180: x starts at -90, and the centres land
// at -40 and 60.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    auto all = items();
    float width = -padding;
    for (MenuItem* item : all) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2;
    for (MenuItem* item : all) {
        float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
