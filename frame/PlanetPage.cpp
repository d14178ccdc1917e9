/*
 * Builds a planet page from its spec table and routes touches among the page's parts. The base
 * set-up comes first, then the resources, then the panels, slider and listener that use them. From
 * then on the slider's value drives the magnifier, and a touch goes to the first part that
 * matches: the word, an open pop-up, the slider, then the robot.
 */
#include "frame/PlanetPage.h"

#include "app/ResourceHelpers.h"
#include "engine/input/Touch.h"
#include "engine/ui/Slider.h"
#include "frame/AssetName.h"

ContentPageSpec PlanetPage::withSlider(ContentPageSpec spec) {
    spec.sliderMaximum = kSliderMaximum;
    return spec;
}

// The spec can be moved from here because planetSpec_ is declared last: the base, explainSound and
// robot have read it by then, and declaration order decides who is initialised first.
PlanetPage::PlanetPage(PlanetPageSpec spec)
    : ContentPage(withSlider(spec.page)),
      mainMusic(kMainMusic),
      talkSound(kTalkSound),
      sliderSound(kSliderSound),
      explainSound(spec.explainSound),
      robot(spec.robot),
      planetSpec_(std::move(spec)) {}

bool PlanetPage::init() {
    if (!ContentPage::init()) return false;
    wordPopup.isWordPopShown = false;
    robot.standCount = robot.talkCount = 0;
    loadRes();
    initGUI();
    initHBView();
    initVBView();
    initControlSlider();
    initListener();
    startFadeIn();
    scheduleUpdate();
    loadSound();
    return true;
}

void PlanetPage::loadRes() {
    // The sheets go first because the robot's bubble may be a frame of one of them.
    for (const std::string& sheet : spec().sheets) addSpriteSheet(sheet);
    createBGWithFile(localized(planetSpec_.background, planetSpec_.imageFolder));
    magnifier.load(this, GET_RESOURCES_ABSOLUTE_PATH(TextObject::create(
                             formatAssetName(planetSpec_.magnifier, {planetSpec_.imageFolder, langSuffix}))));
    robot.load(this, langSuffix, visibleSize.height);
    wordPopup.load(this, planetSpec_.wordPopRect, explainSound);
}

void PlanetPage::initVBView() {
    std::vector<engine::Node*> pictures;
    for (const CaptionedPicture& p : planetSpec_.pictures) {
        engine::Sprite* picture = CREATE_SPRITE(TextObject::create(localized(p.picture, kContentImages)));
        // A picture that fails to load is left out and later ones move up: if the second of three
        // fails, the third becomes page 1, counting from 0.
        if (!picture) continue;
        if (p.caption) {
            if (engine::Sprite* caption =
                    CREATE_SPRITE(TextObject::create(localized(p.caption, kContentImages)))) {
                caption->setAnchorPoint({0, 1});
                caption->setPosition(0, 0);
                picture->addChild(caption);
            }
        }
        pictures.push_back(picture);
    }
    vbView = createVBView(pictures, spec().pictureFrame);
}

void PlanetPage::isControlSliderChange() {
    if (controlSlider) magnifier.apply(controlSlider->getValue());
}

bool PlanetPage::isWordPopTouch(const engine::Vec2& p) const {
    if (planetSpec_.wordPopOnFirstPictureOnly && (!vbView || vbView->curPage != 0)) return false;
    return !wordPopup.isWordPopShown && wordPopup.isWordTouched(p);
}

bool PlanetPage::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    if (isWordPopTouch(p)) {
        popupShowAction();
        return false;
    }
    if (wordPopup.isWordPopShown) {
        popupShutdown();
        return false;
    }
    // With effects off this test fails, and a touch on the slider goes on to onRobotTouch.
    if (isEffect && controlSlider && controlSlider->getBoundingBox().containsPoint(p)) {
        PLAY_EFFECT(sliderSound);
        return false;
    }
    onRobotTouch(p);
    return false;
}
