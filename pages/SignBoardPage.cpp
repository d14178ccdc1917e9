/*
 * Runs a map page with five sign boards and a sliding panel of cards. init() builds the map with
 * its labels and lights, then the panel and the listener, and showSignBg later fades the map in. A
 * touch on a label stores the sign in selectedSign; the end of the touch lights the sign, scrolls
 * the map and schedules callVBView, which turns the panel to that card and clears the choice. The
 * panel's visible flag links callVBView and menuCallback: it tells whether the panel has to slide
 * in.
 */
#include "pages/SignBoardPage.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/AssetName.h"

namespace {

constexpr const char* kCommonImages = "Images/Scenes/CommonImages/";
const engine::Color3B kPressedTint{170, 170, 170};
const engine::Color3B kNoTint{255, 255, 255};
constexpr float kTitleInset = 20;
const engine::Vec2 kCardPictureAnchor(0.92f, 1.0f), kCardTextAnchor(0.9f, 1.0f);
constexpr float kCardPictureDrop = 10, kCardTextGap = 40;

// "%d" of a pattern takes the sign's number; the "%s" are left to formatAssetName.
std::string withNumber(std::string pattern, int n) {
    // Replaces the first "%d" alone and leaves a pattern without one as it is: "%sp23_BG_T_%d.png"
    // with 3 becomes "%sp23_BG_T_3.png".
    size_t at = pattern.find("%d");
    if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
    return pattern;
}

ContentPageSpec contentTable(const SignBoardTable& signs) {
    ContentPageSpec table;
    table.number = signs.number;
    table.touchPriority = PageTouches::kSceneGraphPriority;
    table.pictureFrame = VB_TYPE_LONG;
    table.effects = {SignBoardPage::kSelectSound};
    return table;
}

}  // namespace

// The result refers into the table, so it must not outlive it. An empty suffix stands for English:
// under NonEnglishFirst it picks otherLabels, while "_kr" picks labels under either rule.
const SignBoardTable::Points& SignBoardPage::labelPlacesFor(const SignBoardTable& table,
                                                            const std::string& suffix) {
    switch (table.labelPlaces) {
        case SignBoardTable::LabelPlaces::KoreanFirst:
            return suffix == "_kr" ? table.labels : table.otherLabels;
        case SignBoardTable::LabelPlaces::NonEnglishFirst:
            return !suffix.empty() ? table.labels : table.otherLabels;
        case SignBoardTable::LabelPlaces::Same:
            break;
    }
    return table.labels;
}

// The base class is initialised before the members, so contentTable reads the table before signs_
// takes its contents by move.
SignBoardPage::SignBoardPage(SignBoardTable table)
    : ContentPage(contentTable(table)),
      musicPath(kMainMusic),
      selectSoundPath(kSelectSound),
      signs_(std::move(table)) {}

bool SignBoardPage::init() {
    if (!ContentPage::init()) return false;
    loadRes();
    initGUI();
    if (signs_.firstPage) {
        initListener();
        initVBView();
    } else {
        initVBView();
        initListener();
    }
    startFadeIn();
    loadSound();
    scheduleUpdate();
    if (!signs_.firstPage)
        scheduleOnce([this](float dt) { showSignBg(dt); }, kShowMapAfterInit, "showSignBg");
    onInitialised();
    return true;
}

// n is one more than the sign's index. A sheet frame name has no folder, so its first "%s" takes
// the language suffix; a folder picture goes through localized with the folder.
engine::Sprite* SignBoardPage::signPicture(const std::string& pattern, int n) const {
    std::string name = withNumber(pattern, n);
    if (!signs_.sheets.empty())
        return engine::Sprite::createWithSpriteFrameName(formatAssetName(name, {langSuffix}));
    return CREATE_SPRITE(TextObject::create(localized(name, signs_.folder)));
}

void SignBoardPage::loadRes() {
    for (const std::string& sheet : signs_.sheets) addSpriteSheet(sheet);
    createBGWithFile(localized(signs_.background, signs_.folder));
    isSelecting = false;
    selectedSign = -1;
    if (!signs_.sheets.empty()) engine::log("***");

    map = CREATE_SPRITE(TextObject::create(localized(signs_.map, signs_.folder)));
    engine::Layer* container = engine::Layer::create();
    container->setAnchorPoint({0, 0});
    if (map) {
        map->setAnchorPoint({0, 0});
        map->setPosition(0, 0);
        container->setContentSize(map->getContentSize());
        container->addChild(map);
    } else {
        container->setContentSize({0, 0});
    }
    mapView = engine::ScrollView::create(visibleSize, container);
    mapView->setDelegate(this);
    mapView->setDirection(engine::ScrollView::Direction::Both);
    mapView->setContentOffset({0, 0});
    mapView->setTouchEnabled(true);
    mapView->setBounceable(false);
    mapView->setAnchorPoint({0, 0});
    mapView->setVisible(false);
    addChild(mapView);
    if (!map) return;  // the signs stand on the map

    const SignBoardTable::Points& labelPlaces = labelPlacesFor(signs_, langSuffix);
    for (int i = 0; i < SignBoardTable::kSigns; ++i) {
        if (engine::Sprite* label = signPicture(signs_.label, i + 1)) {
            label->setAnchorPoint({0, 0});
            label->setPosition(labelPlaces[i]);
            // The tag is the index 0 to 4, which later serves for lights, offsets and cards alike;
            // the picture name uses i + 1.
            label->setTag(i);
            map->addChild(label);
            labels.pushBack(label);
        }
        if (engine::Sprite* light = signPicture(signs_.light, i + 1)) {
            light->setAnchorPoint({0, 0});
            light->setPosition(signs_.lights[i]);
            light->setVisible(false);
            map->addChild(light);
            light->setTag(i);
            lights.pushBack(light);
        }
    }
    // Labels, lights and title are children of the map, so cascading makes them fade with it; at
    // opacity 0 they stay unseen until showSignBg.
    map->setCascadeOpacityEnabled(true);
    map->setOpacity(0);

    engine::Sprite* title = nullptr;
    if (signs_.sheets.empty()) {
        std::string path =
            engine::FileUtils::instance().getWritablePath() + localized(signs_.title, signs_.folder);
        engine::log("file path: [ %s ]", path.c_str());
        title = engine::Sprite::create(path);
    } else {
        title = engine::Sprite::createWithSpriteFrameName(formatAssetName(signs_.title, {langSuffix}));
    }
    if (title) {
        title->setAnchorPoint({0, 1});
        // The anchor is the top left corner, so the title hangs 20 points in from the map's left
        // and top edges: a map 768 high puts it at y 748.
        title->setPosition(kTitleInset, map->getContentSize().height - kTitleInset);
        map->addChild(title);
    }
}

void SignBoardPage::initVBView() {
    std::vector<engine::Node*> cards;
    for (int n = 1; n <= SignBoardTable::kSigns; ++n) {
        // The close button is the root of a card; picture and text are its children, so their
        // positions are relative to it and they move with it.
        engine::Sprite* closeImage =
            CREATE_SPRITE(TextObject::create(formatAssetName(kCloseButton, {kCommonImages})));
        auto* close = engine::MenuItemSprite::create(
            closeImage, nullptr, [this](engine::MenuItem* sender) { menuCallback(sender); });
        if (!close) continue;
        close->setAnchorPoint({1, 1});
        close->setTag(n);
        float pictureHeight = 0;
        if (engine::Sprite* picture = signPicture(signs_.cardPicture, n)) {
            picture->setScale(kCardPictureScale);
            picture->setAnchorPoint(kCardPictureAnchor);
            picture->setPosition(0, -kCardPictureDrop);
            close->addChild(picture);
            pictureHeight = picture->getContentSize().height;
        }
        if (engine::Sprite* text = signPicture(signs_.cardText, n)) {
            text->setAnchorPoint(kCardTextAnchor);
            // getContentSize is the unscaled height, hence the factor: a picture 500 high gives
            // -(500 * 0.54) - 40 = -310. With no picture the text sits at -40.
            text->setPosition(0, -(pictureHeight * kCardPictureScale) - kCardTextGap);
            close->addChild(text);
        }
        cards.push_back(engine::Menu::create({close}));
    }
    vbView = createVBView(cards, VB_TYPE_LONG);
    if (!vbView) return;
    vbView->setPointerEnable(false);
    vbView->setVisible(false);
    // The home place must be saved before the panel is parked at x 1200, beyond the 1024 point
    // page width; callVBView slides it back here.
    cardPanelHome = vbView->getPosition();
    vbView->setPositionX(kCardPanelAwayX);
}

void SignBoardPage::runFadeInAction(engine::Action* action) {
    if (action && sceneGUI) sceneGUI->runFadeInAction(action);
}

void SignBoardPage::showSignBg(float dt) {
    (void)dt;
    if (mapView) mapView->setVisible(true);
    if (map) map->runAction(engine::FadeIn::create(kMapFadeSeconds));
}

void SignBoardPage::onEnterTransitionDidFinish() {
    ContentPage::onEnterTransitionDidFinish();
    if (signs_.firstPage) engine::log("translate done");
    // A pending showing keeps its time.
    if (!isScheduled("showSignBg"))
        scheduleOnce([this](float dt) { showSignBg(dt); }, kShowMapAfterEntrance, "showSignBg");
}

namespace {
// The card panel's window on the page.
bool cardPanelContains(const Qel_CustomScrollView* panel, const engine::Vec2& p) {
    // The position is taken as the window's lower left corner. While the panel is parked at x
    // 1200, touches within the 1024 point page miss it.
    if (!panel) return false;
    engine::Rect window(panel->getPosition().x, panel->getPosition().y, panel->viewWidth, panel->viewHeight);
    return window.containsPoint(p);
}
}  // namespace

bool SignBoardPage::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2& p = touch->getLocation();
    if (map) {
        // Labels are placed on the map, so the touch is converted into the map's space and matches
        // them however far the map has been scrolled.
        engine::Vec2 onMap = map->convertToNodeSpace(p);
        for (engine::Sprite* label : labels) {
            if (!label->getBoundingBox().containsPoint(onMap)) continue;
            label->setColor(kPressedTint);
            isSelecting = true;
            selectedSign = label->getTag();
            if (signs_.firstPage) engine::log("P%d::onTouchBegan::select-->%d", signs_.number, selectedSign);
            return true;
        }
    }
    if (cardPanelContains(vbView, p)) {
        // Stops the map from being dragged along with the cards; onTouchEnded turns it on again.
        if (mapView) mapView->setTouchEnabled(false);
        return true;
    }
    return false;
}

void SignBoardPage::onTouchMoved(engine::Touch* touch) {
    if (cardPanelContains(vbView, touch->getLocation()) && mapView) mapView->setTouchEnabled(false);
}

void SignBoardPage::onTouchEnded(engine::Touch* touch) {
    (void)touch;
    if (isSelecting && selectedSign >= 0 && selectedSign < SignBoardTable::kSigns) {
        for (engine::Sprite* label : labels)
            if (label->getTag() == selectedSign) label->setColor(kNoTint);
        // Comparing each tag also switches off the light of the sign chosen before.
        for (engine::Sprite* light : lights) light->setVisible(light->getTag() == selectedSign);
        if (mapView) mapView->setContentOffsetInDuration(signs_.offsets[selectedSign], kMapScrollSeconds);
        // The wait equals the scroll time, so the panel starts once the map has arrived.
        // selectedSign has to keep its value until then; isSelecting alone is cleared here.
        scheduleOnce([this](float dt) { callVBView(dt); }, kMapScrollSeconds, "callVBView");
        isSelecting = false;
        if (isEffect)
            engine::AudioEngine::instance().playEffect(GET_FULL_PATH_FILE(selectSoundPath), false, 1.0f, 0.0f,
                                                       1.0f);
    }
    if (mapView) mapView->setTouchEnabled(true);
}

void SignBoardPage::callVBView(float dt) {
    (void)dt;
    if (!vbView) return;
    // A panel already in view just turns to the new card without sliding.
    if (!vbView->isVisible()) {
        vbView->setVisible(true);
        vbView->runAction(engine::MoveTo::create(kPanelInSeconds, cardPanelHome));
    }
    if (selectedSign >= 0 && selectedSign < vbView->getNodeCount()) vbView->goToCurrNode(selectedSign);
    selectedSign = -1;
}

void SignBoardPage::menuCallback(engine::MenuItem* sender) {
    (void)sender;
    if (!vbView) return;
    // Hide comes after the slide so that the panel is seen leaving; without it callVBView would
    // find the panel visible and would not slide it in again.
    vbView->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kPanelOutSeconds, {kCardPanelAwayX, cardPanelHome.y}),
         engine::Hide::create()}));
}

void SignBoardPage::onPageFrame() {
    if (!sceneGUI || !sceneGUI->isSceneChanging) return;
    if (vbView) vbView->setVisible(false);
    if (mapView) mapView->setVisible(false);
}
