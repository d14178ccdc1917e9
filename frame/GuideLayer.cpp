/*
 * Slides a picture and a check button within a layer that its creator has placed one screen height
 * up; the layer itself does not move. onTouchBegan decides everything: a hit on the button goes
 * through guideMenuCallback, another hit on the picture straight to runOutScene, and both end in
 * runOutSceneCallback. isGuideShowing is true from init until that last step and makes the layer
 * claim touches. setBg has to come before runInScene, or there is no picture to slide.
 */
#include "frame/GuideLayer.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "frame/AssetName.h"

GuideLayer* GuideLayer::create() {
    return engine::createAutoreleased<GuideLayer>();
}

bool GuideLayer::init() {
    if (!Layer::init()) return false;
    isGuideShowing = true;

    std::string suffix = AppConfig::getInstance()->getLanguageStringValue();
    std::string normal = SHIPPED_ASSET_PATH(formatAssetName("%sguidebutton%s.png", {kFolder, suffix}));
    std::string checked = SHIPPED_ASSET_PATH(formatAssetName("%sguidebutton_chek%s.png", {kFolder, suffix}));
    guideItem = engine::MenuItemImage::create(
        normal, checked, [this](engine::MenuItem* sender) { guideMenuCallback(sender); });
    if (guideItem) {
        // With this anchor the position is the button's top left corner, so the button extends
        // downwards from y 82. Editions with a language suffix have it further right than the one
        // without.
        guideItem->setAnchorPoint({0, 1});
        guideItem->setPosition(suffix.empty() ? kCheckXEnglish : kCheckX, kCheckY);
    }
    guideMenu = engine::Menu::create({guideItem});
    if (!guideMenu) return false;
    guideMenu->setPosition(0, 0);
    guideMenu->setAnchorPoint({0, 0});
    // The layer's own listener decides what a touch does; the menu only shows the button.
    guideMenu->setEnabled(false);
    addChild(guideMenu, 1);

    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [](engine::Touch*) {};
    listener->onTouchEnded = [](engine::Touch*) {};
    // A fixed priority orders this listener by its number and not by the layer's place in the node
    // tree.
    touchListener =
        engine::Director::instance().getEventDispatcher().listenWithFixedPriority(listener, kTouchPriority);
    return true;
}

void GuideLayer::setBg(const std::string& name) {
    guideBg = engine::Sprite::create(SHIPPED_ASSET_PATH(formatAssetName("%s%s", {kFolder, name})));
    if (!guideBg) return;
    guideBg->setPosition(0, 0);
    guideBg->setAnchorPoint({0, 0});
    addChild(guideBg);
}

void GuideLayer::runInScene() {
    float height = AppConfig::getInstance()->getVisiableSize().height;
    // A move by an amount, not to a place, so it fits both nodes wherever they are. A running
    // action belongs to one node, hence a clone for each.
    engine::MoveBy* slide = engine::MoveBy::create(kSlideSeconds, {0, -height});
    if (guideBg) guideBg->runAction(slide->clone());
    if (guideMenu) guideMenu->runAction(slide->clone());
}

void GuideLayer::guideMenuCallback(engine::MenuItem* sender) {
    (void)sender;
    if (guideItem) guideItem->selected();
    auto& settings = engine::SettingsStore::instance();
    settings.setBool(AppConfig::KEY_TUTORIAL, false);
    // Written out at once, so the choice is kept even if the app ends before the overlay has gone.
    settings.flush();
    runAction(engine::Sequence::create({engine::DelayTime::create(kCheckedWaitSeconds),
                                        engine::CallFunc::create([this] { runOutScene(); })}));
}

void GuideLayer::runOutScene() {
    float height = AppConfig::getInstance()->getVisiableSize().height;
    engine::MoveBy* slide = engine::MoveBy::create(kSlideSeconds, {0, height});
    // The end of the picture's slide marks the overlay as gone, so touches stay claimed during the
    // 0.5 s it takes. Without a picture there is no slide to wait for.
    if (guideBg) {
        guideBg->runAction(engine::Sequence::create(
            {slide->clone(), engine::CallFunc::create([this] { runOutSceneCallback(); })}));
    } else {
        runOutSceneCallback();
    }
    if (guideMenu) guideMenu->runAction(slide->clone());
    if (guideItem) guideItem->setEnabled(false);
}

void GuideLayer::runOutSceneCallback() {
    isGuideShowing = false;
    // The listener stays registered; from here on onTouchBegan declines each touch because
    // isGuideShowing is false.
    if (touchListener) touchListener->setSwallowTouches(false);
}

bool GuideLayer::onTouchBegan(engine::Touch* touch) {
    // Once gone, the layer is off the top of the screen: the page's touches are the page's, and a
    // tap where the check button was must not turn the tutorial off.
    if (!isGuideShowing) return false;
    engine::Vec2 p = touch->getLocation();
    engine::Size picture = guideBg ? guideBg->getContentSize() : engine::Size();
    // A touch beside the picture is claimed but does nothing, so it reaches neither the page nor
    // the overlay.
    if (!engine::Rect(0, 0, picture.width, picture.height).containsPoint(p)) return true;
    // The button's box is in menu coordinates and the touch in screen coordinates. They agree once
    // the overlay is down, because the layer's offset of plus one screen height and the menu's
    // slide of minus one cancel out.
    if (guideItem && guideItem->getBoundingBox().containsPoint(p))
        guideMenuCallback(guideItem);
    else
        runOutScene();
    return true;
}
