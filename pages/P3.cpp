/*
 * Fades two tinted captions in by a slider. loadRes stacks the blue and then the green sprite on
 * one spot, both fully transparent, and init sets up the slider before it schedules updates. From
 * then on onPageFrame turns the slider's value into the two opacities, so the tint has no state of
 * its own besides the sprites.
 */
#include "pages/P3.h"

#include "app/ResourceHelpers.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Slider.h"
#include "frame/AssetName.h"

namespace {

constexpr const char* kFolder = "Images/Scenes/p3/";
constexpr int kBlueSteps = 50;  // slider values that tint blue; the rest tint green

ContentPageSpec p3Spec() {
    ContentPageSpec spec;
    spec.number = 3;
    spec.textPages = {"%sHB_3%s.png"};
    spec.picturePages = {"%sVB_3%s.png"};
    spec.pictureFrame = VB_TYPE_SHORT;
    spec.sheets = {"Images/Scenes/p3/p3_texture.plist"};
    spec.effects = {"Sound/slidebar.mp3"};
    spec.syncPanels = false;
    spec.sliderMaximum = 100;
    return spec;
}

}  // namespace

engine::Scene* P3::createScene() {
    return engine::createSceneWith<P3>();
}

P3* P3::create() {
    return engine::createAutoreleased<P3>();
}

P3::P3() : ContentPage(p3Spec()), mainMusic(kMainMusic), sliderSound("Sound/slidebar.mp3") {}

bool P3::init() {
    if (!ContentPage::init()) return false;
    loadRes();
    initGUI();
    initHBView();
    initVBView();
    initControlSlider();
    scheduleUpdate();
    startFadeIn();
    loadSound();
    initListener();
    return true;
}

void P3::loadRes() {
    // The sheets come first, because the captions below are looked up by frame name and need their
    // frames in the cache.
    for (const std::string& sheet : spec().sheets) addSpriteSheet(sheet);
    createBGWithFile(localized("%sp3_bg%s.png", kFolder));

    caption = engine::Sprite::createWithSpriteFrameName(formatAssetName("p3_txt%s.png", {langSuffix}));
    if (caption) {
        caption->setAnchorPoint({0, 0});
        caption->setPosition(10, 260);
        addChild(caption, 0);
    }
    blueCaption =
        engine::Sprite::createWithSpriteFrameName(formatAssetName("p3_txt_blue%s.png", {langSuffix}));
    if (blueCaption) {
        blueCaption->setPosition(317, 525);
        blueCaption->setOpacity(0);
        addChild(blueCaption, 0);
    }
    // Added after the blue caption at the same place and depth, so it is drawn over it.
    greenCaption =
        engine::Sprite::createWithSpriteFrameName(formatAssetName("p3_txt_green%s.png", {langSuffix}));
    if (greenCaption) {
        greenCaption->setPosition(317, 525);
        greenCaption->setOpacity(0);
        addChild(greenCaption, 0);
    }
}

uint8_t P3::blueOpacityFor(int value) {
    // 20 gives 100 and 50 gives 250; from 51 on the blue stays at 255 beneath the green.
    return static_cast<uint8_t>(value <= kBlueSteps ? 5 * value : 255);
}

uint8_t P3::greenOpacityFor(int value) {
    // 75 gives 125 and the slider's maximum of 100 gives 250. From 102 on the product would pass
    // 255 and wrap in the cast (260 becomes 4), so a larger sliderMaximum needs a smaller factor.
    return static_cast<uint8_t>(value <= kBlueSteps ? 0 : 5 * (value - kBlueSteps));
}

void P3::onPageFrame() {
    // Without an enabled slider both opacities stay as they were last set.
    if (!controlSlider || !controlSlider->isEnabled()) return;
    int value = static_cast<int>(controlSlider->getValue());
    if (blueCaption) blueCaption->setOpacity(blueOpacityFor(value));
    if (greenCaption) greenCaption->setOpacity(greenOpacityFor(value));
}

bool P3::onTouchBegan(engine::Touch* touch) {
    if (controlSlider && controlSlider->getBoundingBox().containsPoint(touch->getLocation()) && isEffect)
        engine::AudioEngine::instance().playEffect(GET_FULL_PATH_FILE(sliderSound), false, 1.0f, 0.0f, 1.0f);
    return true;
}
