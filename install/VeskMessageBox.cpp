/*
 * Shows a message over a dimmed screen with one OK item that ends the director. init builds the
 * nodes and registers the touch listener, so setMsg needs a box whose init has succeeded. The menu
 * item and the listener both lead to onClickCallback, which acts on the item's tag.
 */
#include "install/VeskMessageBox.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"

VeskMessageBox* VeskMessageBox::create() {
    return engine::createAutoreleased<VeskMessageBox>();
}

bool VeskMessageBox::init() {
    if (!Node::init()) return false;
    const engine::Size visible = AppConfig::getInstance()->getVisiableSize();
    const float w = visible.width, h = visible.height;

    dimLayer = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 122});
    addChild(dimLayer);

    msgLabel = engine::Label::createWithSystemFont(
        "", "Consolas", 20, engine::Size(0, 0), engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    msgLabel->setTextColor(engine::Color4B{255, 255, 255, 255});
    // Relative to the box picture, since the label becomes its child below, and not to the screen.
    msgLabel->setPosition(245, 206);

    // A missing picture leaves an empty one, so the text is still shown.
    engine::Sprite* box = engine::Sprite::create(SHIPPED_ASSET_PATH("Images/LoadImage/popup_box.png"));
    if (!box) box = engine::Sprite::create();
    box->setPosition(w / 2, h / 2);
    addChild(box);

    okItem = engine::MenuItemImage::create(SHIPPED_ASSET_PATH("Images/LoadImage/popup_btn_normal.png"),
                                           SHIPPED_ASSET_PATH("Images/LoadImage/popup_btn_select.png"),
                                           [this](engine::MenuItem* sender) { onClickCallback(sender); });
    // Without its pictures the item may be null; the box then has no button, and the listener
    // checks for that.
    if (okItem) {
        okItem->setTag(kOkTag);
        okItem->setPosition(w / 2, h / 2 - 100);
        auto* menu = engine::Menu::create({okItem});
        menu->setPosition(0, 0);
        addChild(menu);
    }
    box->addChild(msgLabel);

    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch) {
        // The touch is turned into the menu's coordinates, because the item's bounding box is
        // given in those of its parent. A hit acts when the touch begins, without waiting for its
        // release.
        if (okItem && okItem->getParent()) {
            engine::Vec2 local = okItem->getParent()->convertToNodeSpace(touch->getLocation());
            if (okItem->getBoundingBox().containsPoint(local)) onClickCallback(okItem);
        }
        // Returned for a touch outside the item as well, so the box claims every touch it is
        // given.
        return true;
    };
    listener_ =
        engine::Director::instance().getEventDispatcher().listenWithFixedPriority(listener, kTouchPriority);
    return true;
}

void VeskMessageBox::setMsg(const char* text) {
    msgLabel->setString(text ? text : "");
}

void VeskMessageBox::onClickCallback(engine::Node* sender) {
    if (sender && sender->getTag() == kOkTag) engine::Director::instance().end();
}
