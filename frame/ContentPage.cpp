/*
 * Assembles a page from its spec and then drives it every frame. The builders leave their results
 * in hbView, vbView and controlSlider, which stay null when a part is missing, so later steps test
 * them. Order matters: initVBView comes before initControlSlider, which places the slider by the
 * panel's width, and startFadeIn comes after all of them, since it reaches only the parts that
 * exist by then. The update callback keeps the panels together and hides them once the bar reports
 * a scene change.
 */
#include "frame/ContentPage.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Slider.h"
#include "frame/AssetName.h"
#include "frame/Narrator.h"
#include "frame/ReadAlong.h"

namespace {

constexpr const char* kCommonImages = "Images/Scenes/CommonImages/";
constexpr double kFadeDelaySeconds = 0.5;
constexpr double kFadeSeconds = 1.0;
constexpr float kSliderGap = 37;  // right of the slider to the picture panel's right edge, less 17
constexpr float kSliderY = 238;

}  // namespace

engine::Action* ContentPage::createFadeInAction() {
    return engine::Sequence::create(
        {engine::DelayTime::create(kFadeDelaySeconds), engine::FadeTo::create(kFadeSeconds, 255)});
}

ContentPage::ContentPage(ContentPageSpec spec) : spec_(std::move(spec)) {}

// The sheets are removed by the same full paths they were added with.
ContentPage::~ContentPage() {
    for (const std::string& sheet : addedSheets_)
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
}

bool ContentPage::init() {
    if (!BaseContentScene::init()) return false;
    setPageIndex(SceneIndex(spec_.number));
    visibleSize = AppConfig::getInstance()->getVisiableSize();
    // Needs langSuffix, which the base init has just read. ReadAlong is created even when there is
    // no narrator and is handed the null.
    narrator = Narrator::create(langSuffix);
    if (narrator) addChild(narrator);
    readAlong = ReadAlong::create(this, narrator);
    if (readAlong) addChild(readAlong);
    return true;
}

void ContentPage::initGUI() {
    if (!sceneGUI) return;
    // The bar has had no parent since init; the RefPtr kept it alive until this point.
    addChild(sceneGUI.get(), kGuiZOrder);
    // The neighbours are not clamped: page 2 leads back to 1, and page 26 on to 27.
    sceneGUI->setPreSceneTag(SceneIndex(spec_.number - 1));
    sceneGUI->setNextSceneTag(SceneIndex(spec_.number + 1));
}

void ContentPage::runFadeInAction(engine::Action* action) {
    if (!action) return;
    BaseContentScene::runFadeInAction(action);
    if (sceneGUI) sceneGUI->runFadeInAction(action);
    if (hbView) Qel_CustomScrollView::runFadeInAction(hbView->getChildren(), action);
    if (vbView) Qel_CustomScrollView::runFadeInAction(vbView->getChildren(), action);
    if (controlSlider) controlSlider->runAction(action->clone());
}

void ContentPage::startFadeIn() {
    runFadeInAction(createFadeInAction());
}

void ContentPage::loadSound() {
    for (const std::string& effect : spec_.effects) PRELOAD_EFFECT(effect);
    // The marker is static and outlives the scenes, so the music plays on from page to page. It
    // starts again only when something else has left a marker other than 0, and with music
    // switched off the marker is not touched.
    if (isBGM && BaseScene::_mBGMType != 0) {
        engine::AudioEngine::instance().playBackgroundMusic(GET_FULL_PATH_FILE(kMainMusic), true);
        BaseScene::_mBGMType = 0;
    }
}

void ContentPage::initHBView() {
    std::vector<engine::Node*> pages;
    // A picture that cannot load may enter the list as null; createHBView filters it out.
    for (const std::string& pattern : spec_.textPages)
        pages.push_back(CREATE_SPRITE(TextObject::create(localized(pattern, kContentImages))));
    hbView = createHBView(pages);
}

void ContentPage::initVBView() {
    std::vector<engine::Node*> pictures;
    for (const std::string& pattern : spec_.picturePages)
        pictures.push_back(CREATE_SPRITE(TextObject::create(localized(pattern, kContentImages))));
    vbView = createVBView(pictures, spec_.pictureFrame);
}

void ContentPage::initControlSlider() {
    if (spec_.sliderMaximum <= 0) return;
    std::string track =
        GET_RESOURCES_ABSOLUTE_PATH(TextObject::createWithFormat("%ssliderTrack.png", kCommonImages));
    std::string progress =
        GET_RESOURCES_ABSOLUTE_PATH(TextObject::createWithFormat("%ssliderProgress.png", kCommonImages));
    std::string thumb =
        GET_RESOURCES_ABSOLUTE_PATH(TextObject::createWithFormat("%ssliderThumb.png", kCommonImages));
    controlSlider = engine::Slider::create(track, progress, thumb);
    if (!controlSlider) return;  // the slider has logged the pictures it could not load
    // With 1024 visible and a panel 500 wide, the slider's right edge lands at 1024 - 500 - 37 =
    // 487. Without a picture panel the width counts as 0, giving 987.
    float panelWidth = vbView ? vbView->viewWidth : 0;
    controlSlider->setPosition(visibleSize.width - panelWidth - kSliderGap, kSliderY);
    controlSlider->setAnchorPoint({1, 0});
    controlSlider->setEnabled(true);
    // The maximum is above 0 here and the slider's minimum starts at 0, so neither call pushes the
    // other bound.
    controlSlider->setMaximumValue(spec_.sliderMaximum);
    controlSlider->setMinimumValue(0);
    // The fade only raises opacity to 255 from its current level, so the slider has to start
    // clear.
    controlSlider->setOpacity(0);
    controlSlider->setCascadeOpacityEnabled(true);
    addChild(controlSlider);
}

void ContentPage::initListener() {
    listenForTouches(this, spec_.touchPriority);
}

void ContentPage::isScrollViewChange() {
    if (!hbView || !vbView) return;
    // A flag is cleared once its turn has been passed on, so the same turn is not applied again in
    // the next frame.
    if (hbView->isCurPageChanged) {
        vbView->goToCurrNode(hbView->curPage);
        hbView->isCurPageChanged = false;
    } else if (vbView->isCurPageChanged) {
        hbView->goToCurrNode(vbView->curPage);
        vbView->isCurPageChanged = false;
    }
}

void ContentPage::update(float dt) {
    (void)dt;
    if (spec_.syncPanels) isScrollViewChange();
    onPageFrame();
    // Comes last in every frame, so a panel that onPageFrame shows again is hidden before the
    // frame ends.
    if (sceneGUI && sceneGUI->isSceneChanging) {
        if (hbView) hbView->setVisible(false);
        if (vbView) vbView->setVisible(false);
        if (hbBgSprite) hbBgSprite->setVisible(false);
    }
}

void ContentPage::addSpriteSheet(const std::string& name) {
    std::string path = GET_FULL_PATH_FILE(name);
    // Only a sheet that was really added is recorded, which keeps the destructor from removing
    // others.
    if (engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path)) addedSheets_.push_back(path);
}

void ContentPage::readAloud(const std::string& picturePattern) {
    if (narrator) narrator->read(narrationStem(picturePattern));
}

// The narration is found from the pattern, so pass the same pattern that readAloud was given.
void ContentPage::stopReadingAloud(const std::string& picturePattern) {
    if (narrator) narrator->stopReading(narrationStem(picturePattern));
}

std::string ContentPage::localized(const std::string& pattern, const std::string& folder) const {
    // With the suffix "_jp", "%sHB_3%s.png" in kContentImages becomes
    // "Images/Scenes/Content/HB_3_jp.png".
    return formatAssetName(pattern, {folder, langSuffix});
}
