/*
 * Runs one picture's pop-up for a ContentPage as two chains of callbacks. popupShow starts an
 * action sequence that first calls popupShowBefore to turn the page's controls off and ends by
 * setting isPopupReady; popupShutDown plays the way back and leaves the clean-up to
 * popupShutDownAfter. A press is followed separately: checkCollisionByMenu starts it with a timer,
 * checkLongPressed and onTouchMoved decide whether it becomes a hold or a swipe, and
 * vbmenuCallback opens the pop-up unless isMoved is set. setUp has to come first, since it
 * supplies the page and the picture.
 */
#include "frame/LargePopup.h"

#include <cmath>

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"
#include "frame/ContentPage.h"

namespace {

void setNavigationEnabled(ContentPage* page, bool enabled) {
    if (page->sceneGUI && page->sceneGUI->getMenu()) page->sceneGUI->getMenu()->setEnabled(enabled);
}

void setPanelsTouchEnabled(ContentPage* page, bool enabled) {
    if (page->hbView) page->hbView->isTouchEnable = enabled;
    if (page->vbView) page->vbView->isTouchEnable = enabled;
}

}  // namespace

void LargePopup::setUp(ContentPage* owner, const std::string& picture, const std::string& sound) {
    page = owner;
    popupPicture = picture;
    popupSound = sound;
    isPopupOpen = isPopupReady = isPressing = isMoved = isLongPressed = false;
}

engine::Menu* LargePopup::createPictureMenu(const std::string& picture, const std::string& caption,
                                            std::function<void(engine::MenuItem*)> onActivate) {
    // A missing picture returns before vbItem and vbMenu are touched; a missing caption only
    // leaves the text out.
    engine::Sprite* image = CREATE_SPRITE(TextObject::create(picture));
    if (!image) return nullptr;
    vbItem = engine::MenuItemSprite::create(image, nullptr, nullptr, std::move(onActivate));
    if (!vbItem) return nullptr;
    vbItem->setAnchorPoint({0, 1});
    if (engine::Sprite* text = CREATE_SPRITE(TextObject::create(caption))) {
        text->setAnchorPoint({0, 1});
        vbItem->addChild(text);
    }
    vbMenu = engine::Menu::create({vbItem});
    if (vbMenu) vbMenu->setContentSize(vbItem->getContentSize());
    return vbMenu;
}

void LargePopup::popupShow() {
    if (!page) return;
    engine::Size visible = page->visibleSize;
    popupSprite =
        CREATE_SPRITE(TextObject::create(page->localized(popupPicture, ContentPage::kContentImages)));
    // The controls are turned off only by the sequence below, so a missing picture leaves the page
    // as it was.
    if (!popupSprite) return;
    popupSprite->setPosition(visible.width - kStartFromRight, visible.height - kStartFromTop);
    popupSprite->setScale(kStartScale);
    popupSprite->setOpacity(0);
    page->addChild(popupSprite, kPopupZOrder);
    // Opacity stays 0 during the 0.2 s move, so the picture appears only once it is at the centre,
    // where it grows from 0.1 to full size in 0.4 s; isPopupReady is therefore set about 0.6 s
    // after the start.
    popupSprite->runAction(engine::Sequence::create(
        {engine::CallFunc::create([this] { popupShowBefore(); }),
         engine::MoveTo::create(kFlySeconds, {visible.width * 0.5f, visible.height * 0.5f}),
         engine::Spawn::create({engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)),
                                engine::FadeTo::create(kGrowSeconds, 255)}),
         engine::CallFunc::create([this] {
             isPopupReady = true;
             if (page->controlSlider) page->controlSlider->setEnabled(false);
         })}));
}

void LargePopup::popupShowBefore() {
    addShadowLayer();
    isPopupOpen = true;
    setNavigationEnabled(page, false);
    setPanelsTouchEnabled(page, false);
    if (vbMenu) vbMenu->setEnabled(false);
}

// No pointer to the shadow is kept: shutdownShadowLayer finds it by kShadowName. Z-order 4 puts it
// under the picture at 10.
void LargePopup::addShadowLayer() {
    engine::ColorLayer* shadow = engine::ColorLayer::create({0, 0, 0, kShadowOpacity});
    if (!shadow) return;
    page->addChild(shadow, kShadowZOrder, kShadowName);
}

void LargePopup::popupShutDown() {
    if (popupSprite) {
        if (popupSprite->isRunning()) {
            // Drops what is left of the opening sequence, which would otherwise go on scaling and
            // fading against the closing one and could still set isPopupReady. The end values are
            // then set by hand so that closing starts from a full-size, opaque picture.
            popupSprite->stopAllActions();
            popupSprite->setScale(1.0f);
            popupSprite->setOpacity(255);
        }
        popupSprite->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::EaseBackIn::create(engine::ScaleTo::create(kCloseSeconds, kStartScale)),
                  engine::FadeTo::create(kCloseSeconds, 0)}),
             engine::CallFunc::create([this] { popupShutDownAfter(); })}));
    } else {
        popupShutDownAfter();
    }
    page->isTouchReady = false;
}

// Undoes popupShowBefore and the slider change made at the end of popupShow; a further control
// turned off on opening has to be turned on again here.
void LargePopup::popupShutDownAfter() {
    shutdownShadowLayer();
    if (popupSprite) {
        popupSprite->setOpacity(0);
        popupSprite->removeFromParentAndCleanup(true);
        popupSprite = nullptr;
    }
    isPopupOpen = isPopupReady = isPressing = false;
    page->isTouchReady = true;
    setNavigationEnabled(page, true);
    setPanelsTouchEnabled(page, true);
    if (vbMenu) vbMenu->setEnabled(true);
    if (page->controlSlider) page->controlSlider->setEnabled(true);
}

void LargePopup::shutdownShadowLayer() {
    if (engine::Node* shadow = page->getChildByName(kShadowName)) {
        shadow->setOpacity(0);
        shadow->removeFromParentAndCleanup(true);
    }
    // Brings back the brightness that checkLongPressed took from the picture in the panel.
    if (engine::Sprite* image = normalImage()) image->setOpacity(255);
}

bool LargePopup::isOnItem(const engine::Vec2& p) const {
    if (!vbItem) return false;
    engine::Vec2 local = vbItem->convertToNodeSpace(p);
    const engine::Size& size = vbItem->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

engine::Sprite* LargePopup::normalImage() const {
    return vbItem ? dynamic_cast<engine::Sprite*>(vbItem->getNormalImage()) : nullptr;
}

bool LargePopup::checkCollisionByMenu(const engine::Vec2& p) {
    if (!page || !page->vbView || page->vbView->curPage != 0) return false;
    if (!isOnItem(p)) return false;
    isPressing = true;
    isMoved = false;
    isLongPressed = false;
    page->schedule([this](float dt) { checkLongPressed(dt); }, static_cast<float>(kLongPressSeconds),
                   kLongPressKey);
    return true;
}

void LargePopup::checkLongPressed(float) {
    // The timer would fire again every 0.5 s, so it removes itself on its first call. By then a
    // swipe may have cleared isPressing, and the press is dropped.
    page->unschedule(kLongPressKey);
    if (!isPressing) return;
    if (page->vbView) page->vbView->isTouchEnable = false;
    isLongPressed = true;
    if (engine::Sprite* image = normalImage()) image->setOpacity(kPressedOpacity);
    engine::log("checkLongPressed:: selected item");
}

void LargePopup::vbmenuCallback() {
    if (!page || !page->vbView || page->vbView->curPage != 0 || isMoved) return;
    popupShow();
    if (page->isEffect) PLAY_EFFECT(popupSound);
}

void LargePopup::onTouchMoved(engine::Touch* touch) {
    // Only the sideways distance counts, and exactly 5 is still a press: from x = 300, 305 changes
    // nothing and 306 goes on. After a hold the touch can no longer turn into a swipe; leaving the
    // item then only ends the dimming.
    if (std::fabs(touch->getLocation().x - touch->getStartLocation().x) <= kSwipeDistance) return;
    if (isPressing && !isLongPressed) {
        isPressing = false;
        isMoved = true;
    }
    engine::Sprite* image = normalImage();
    if (isLongPressed && image && image->getOpacity() != 255 && !isOnItem(touch->getLocation()))
        image->setOpacity(255);
}

void LargePopup::onTouchEnded(engine::Touch* touch) {
    (void)touch;
    if (page && page->vbView) page->vbView->isTouchEnable = true;
}
