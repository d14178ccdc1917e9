/*
 * Builds a transparent band and an empty label in init, so the text can be set only on a toast
 * that create() has returned. show fades both in and schedules removeSelf, which fades them out
 * again without detaching anything.
 */
#include "frame/CustomToast.h"

#include "app/AppConfig.h"
#include "engine/actions/ColorActions.h"

CustomToast* CustomToast::create() {
    return engine::createAutoreleased<CustomToast>();
}

bool CustomToast::init() {
    if (!Node::init()) return false;
    const engine::Size visible = AppConfig::getInstance()->getVisiableSize();
    toastBg = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0}, toastSize.width, toastSize.height);
    // The band is placed by its lower left corner and is 40 high, so it covers y 20 to 60; the
    // label's y of 40 is its middle.
    toastBg->setPosition(visible.width / 2 - toastSize.width / 2, 20);
    toastBg->setOpacity(0);
    addChild(toastBg);

    toastLabel = engine::Label::createWithSystemFont("", "Consolas", 20, engine::Size(0, 0),
                                                     engine::TextHAlignment::Center);
    toastLabel->setName("toast_msg");
    toastLabel->setPosition(visible.width / 2, 40);
    toastLabel->setOpacity(0);
    addChild(toastLabel);
    return true;
}

void CustomToast::setToastMsg(const std::string& text) {
    toastLabel->setString(text);
}

void CustomToast::show() {
    // Stops at 220 of 255, so the scene shows faintly through the band, while the text becomes
    // fully opaque.
    toastBg->runAction(engine::FadeTo::create(0.5, 220));
    toastLabel->runAction(engine::FadeIn::create(0.5));
    scheduleOnce([this](float dt) { removeSelf(dt); }, 2.0f, "removeSelf");
}

void CustomToast::removeSelf(float) {
    toastBg->runAction(engine::FadeOut::create(0.5));
    toastLabel->runAction(engine::FadeOut::create(0.5));
}
