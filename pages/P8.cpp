/*
 * Shows a layered picture controlled by a slider, explains its labels in a speech bubble, and
 * opens one panel picture large. The slider's value is turned straight into opacities by
 * isControllSliderChange, and those opacities in turn decide which labels onTouchBegan accepts. An
 * accepted label passes its index to explainChanage, which builds the bubble, and then the robot
 * talks. Presses on the panel picture go to largePopup, whose state is shared by the touch
 * handlers, the hold timer and update. init must run loadRes before the slider is used, since the
 * labels are indexed without a check.
 */
#include "pages/P8.h"

#include "app/ResourceHelpers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/timeline/TimelineLoader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"
#include "frame/AssetName.h"
#include "frame/TalkHideAction.h"

namespace {

constexpr int kPageNumber = 8;
constexpr const char* kRobotFile = "P8.csb";
constexpr const char* kRobotTouchArea = "s8_touch";
constexpr const char* kPopupPicture = "%sVB_8_1_Popup%s.png";
constexpr const char* kItemPicture = "%sVB_8_1.png";
constexpr const char* kItemCaption = "%sVB_8_1_txt%s.png";
constexpr const char* kSecondPicture = "%sVB_8_2%s.png";
// Thirty steps cover the full byte range: 30 * 8.5 = 255.
constexpr double kOpacityPerStep = 8.5;

ContentPageSpec p8Spec() {
    ContentPageSpec spec;
    spec.number = kPageNumber;
    spec.touchPriority = -1;
    spec.textPages = {"%sHB_8_1%s.png", "%sHB_8_2%s.png"};
    spec.pictureFrame = VB_TYPE_SHORT;
    spec.sheets = {P8::kSheet};
    spec.effects = {P8::kPopupSound, P8::kSliderSound, P8::kTalkSound};
    spec.syncPanels = true;
    // The bands in isControllSliderChange are laid out for values from 0 to 100, so this limit and
    // the bands must change together.
    spec.sliderMaximum = 100;
    return spec;
}

/// An opacity computed in the page's steps, as a byte.
uint8_t opacity(double value) {
    // The fraction is dropped: one step gives 255 - 8.5 = 246.5, stored as 246. The value must lie
    // within 0 to 255, because converting a double outside the byte's range is undefined; the
    // slider bands keep to that.
    return static_cast<uint8_t>(value);
}

}  // namespace

RobotSpec P8::robotSpec() {
    RobotSpec robot;
    robot.timelineFile = kRobotFile;
    robot.robotNode = "bot1_03_master_con";
    robot.touchArea = kRobotTouchArea;
    robot.talkStartFrame = 72;
    robot.talkEndFrame = 160;
    robot.talkRepeat = 2;
    robot.talkVariant = RobotSpec::TalkVariant::Direct;
    return robot;
}

engine::Scene* P8::createScene() {
    return engine::createSceneWith<P8>();
}

P8* P8::create() {
    return engine::createAutoreleased<P8>();
}

P8::P8()
    : ContentPage(p8Spec()),
      robot(robotSpec()),
      mainMusic(kMainMusic),
      talkSound(kTalkSound),
      popupSound(kPopupSound),
      sliderSound(kSliderSound) {
    largePopup.setUp(this, kPopupPicture, kPopupSound);
}

bool P8::init() {
    if (!ContentPage::init()) return false;
    explanationBubble = nullptr;
    robot.talkCount = 0;
    loadRes();
    initGUI();
    initHBView();
    initVBView();
    initControlSlider();
    // The Sun's layers and labels sit at z-order 0, so the slider is raised above them once it
    // exists.
    if (controlSlider) reorderChild(controlSlider, kSliderZOrder);
    initListener();
    startFadeIn();
    scheduleUpdate();
    loadSound();
    return true;
}

void P8::loadRobot() {
    engine::Node* tree = engine::TimelineLoader::loadNodeTree(kRobotFile);
    if (!tree) return;
    addChild(tree, 0);
    if (engine::Node* touchArea = tree->getChildByName(kRobotTouchArea)) touchArea->setVisible(false);
    engine::Node* robotNode = tree->getChildByName(robot.spec.robotNode);
    engine::Timeline* timeline = engine::TimelineLoader::loadTimeline(kRobotFile);
    if (!robotNode || !timeline) {
        engine::logWarning("robot: %s has no node %s", kRobotFile, robot.spec.robotNode);
        return;
    }
    // The timeline shows its first frame and stands still until the first explanation.
    robot.host = this;
    // Without a node or timeline this is never reached, which is why onTouchBegan tests
    // robotTimeline before playing it.
    robot.robotTimeline = timeline;
    robotNode->runAction(timeline);
}

void P8::loadRes() {
    for (const std::string& sheet : spec().sheets) addSpriteSheet(sheet);
    createBGWithFile(localized("%sp8_bg%s.png", kFolder));

    for (int n = 1; n <= kLabelCount; ++n) {
        engine::Sprite* label = engine::Sprite::createWithSpriteFrameName(
            TextObject::createWithFormat("p8_%dtxt%s.png", n, langSuffix.c_str())->str());
        labels.pushBack(label ? label : engine::Sprite::create());  // the list keeps the labels' order
    }
    auto place = [this](engine::Sprite* sprite, engine::Vec2 position) {
        sprite->setPosition(position);
        addChild(sprite, 0);
    };
    // A missing frame gives null here, and isControllSliderChange skips null layers; the labels
    // need no such test because the list holds an empty sprite instead.
    auto layer = [this](const std::string& frame, engine::Vec2 position) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (sprite) {
            sprite->setPosition(position);
            addChild(sprite, 0);
        }
        return sprite;
    };
    // Labels 2 to 4 start hidden and are brought up by the slider. Labels 1 and 5 are left out
    // here and in the slider bands, so they can be tapped from the start.
    for (int n : {2, 3, 4}) labels[static_cast<size_t>(n - 1)]->setOpacity(0);
    place(labels[1], {223, 635});
    place(labels[2], {283, 580});
    place(labels[3], {320, 513});
    // The layers share one z-order, so they are added from the inside out: the core first and the
    // corona last, on top of what it covers.
    core = layer(formatAssetName("p8_4core%s.png", {langSuffix}), {323, 584});
    radiativeZone = layer(formatAssetName("p8_3radiative%s.png", {langSuffix}), {325, 584});
    convectiveZone = layer(formatAssetName("p8_2convective%s.png", {langSuffix}), {327, 583});
    corona = layer("p8_1corona.png", {327, 583});
    place(labels[0], {80, 600});
    place(labels[4], {568, 603});
    loadRobot();
    // Only the names are kept; explainChanage makes a new sprite from one of them for each
    // explanation.
    for (int n = 1; n <= kLabelCount; ++n)
        bubbleNames[static_cast<size_t>(n - 1)] =
            TextObject::createWithFormat("p8_%dBB%s.png", n, langSuffix.c_str())->str();
}

void P8::initVBView() {
    std::vector<engine::Node*> pictures;
    if (engine::Menu* menu = largePopup.createPictureMenu(
            localized(kItemPicture, kContentImages), localized(kItemCaption, kContentImages),
            [this](engine::MenuItem* sender) { vbmenuCallback(sender); })) {
        // The item is touched only when the menu was made. Either picture may be absent, and the
        // panel is then built from what remains.
        largePopup.vbItem->setTag(kPictureTag);
        pictures.push_back(menu);
    }
    if (engine::Sprite* second = CREATE_SPRITE(TextObject::create(localized(kSecondPicture, kContentImages))))
        pictures.push_back(second);
    vbView = createVBView(pictures, spec().pictureFrame);
}

void P8::update(float dt) {
    if (largePopup.isPopupOpen) return;
    ContentPage::update(dt);
}

void P8::isControllSliderChange() {
    if (!controlSlider) return;
    // Truncation puts every value in a whole-number band: 30.7 counts as 30 and still belongs to
    // the corona.
    int v = static_cast<int>(controlSlider->getValue());
    auto set = [](engine::Node* node, uint8_t value) {
        if (node) node->setOpacity(value);
    };
    // At 30 the corona reaches 255 - 255 = 0 exactly.
    if (v >= 0 && v <= 30) {
        set(corona, opacity(255 - kOpacityPerStep * v));
    } else if (v >= 31 && v <= 60) {
        // This band has only 29 steps: at 60, c is 246.5, leaving the convective zone at 8 and
        // label 2 at 246. The next band sets them to 0 and 255.
        double c = kOpacityPerStep * (v - 31);
        set(convectiveZone, opacity(255 - c));
        set(corona, 0);
        set(labels[1], opacity(c));
    } else if (v >= 62 && v <= 92) {
        // At 92, c is 255, so the radiative zone is gone and label 3 is full.
        double c = kOpacityPerStep * (v - 62);
        set(radiativeZone, opacity(255 - c));
        set(convectiveZone, 0);
        set(labels[2], opacity(c));
        set(labels[1], 255);
        set(corona, 0);
    } else if (v >= 94 && v <= 100) {
        set(radiativeZone, 0);
        set(convectiveZone, 0);
        set(corona, 0);
        set(labels[2], 255);
        set(labels[3], 255);
    }
    // 61 and 93 change nothing.
}

void P8::explainChanage(int index) {
    if (index < 0 || index >= kLabelCount) return;
    // The old bubble is removed first, so if the new picture is missing the pointer stays null and
    // no bubble is left on screen.
    if (explanationBubble) {
        explanationBubble->removeFromParentAndCleanup(true);
        explanationBubble = nullptr;
    }
    engine::Sprite* bubble =
        engine::Sprite::createWithSpriteFrameName(bubbleNames[static_cast<size_t>(index)]);
    if (!bubble) return;
    float tail = kBubbleTails[static_cast<size_t>(index)];
    float height = bubble->getContentSize().height;
    bubble->setOpacity(0);
    bubble->setScale(kTalkBubbleClosedScale);
    bubble->setPosition(kBubbleCorner.x, kBubbleCorner.y - tail);
    // The bubble grows from a point on its left edge, its tail length below the top. For index 1
    // with a height of 208, the anchor is 1 - 52 / 208 = 0.75 and y is 450 - 52 = 398, which puts
    // the top at 398 + 52 = 450.
    bubble->setAnchorPoint({0, height > 0 ? 1 - tail / height : 1});
    bubble->runAction(callTalkShowAction());
    addChild(bubble);
    explanationBubble = bubble;
    readAloud("p8_" + std::to_string(index + 1) + "BB%s.png");
}

void P8::vbmenuCallback(engine::MenuItem* sender) {
    (void)sender;
    largePopup.vbmenuCallback();
}

bool P8::checkCollisionByMenu(const engine::Vec2& p) {
    if (!largePopup.checkCollisionByMenu(p)) return false;
    // The same timer, with this page's hold rule.
    schedule([this](float dt) { checkLongPressed(dt); }, static_cast<float>(LargePopup::kLongPressSeconds),
             LargePopup::kLongPressKey);
    return true;
}

void P8::checkLongPressed(float) {
    // The timer repeats, so it is removed on its first call; a press that has already ended then
    // changes nothing.
    unschedule(LargePopup::kLongPressKey);
    if (!largePopup.isPressing) return;
    if (vbView) vbView->isTouchEnable = false;
    if (hbView) hbView->isTouchEnable = false;
    largePopup.isLongPressed = true;
    if (engine::Sprite* image = largePopup.normalImage()) image->setOpacity(LargePopup::kPressedOpacity);
}

// Only a press on the first panel picture is claimed; the other hits are acted on at once and
// return false. While the pop-up is open a touch can do no more than close it, and only once it is
// ready.
bool P8::onTouchBegan(engine::Touch* touch) {
    if (!isTouchReady) return false;
    if (largePopup.isPopupOpen) {
        if (largePopup.isPopupReady) popupShutDown();
        return false;
    }
    engine::Vec2 p = touch->getLocation();
    if (checkCollisionByMenu(p)) return true;
    if (engine::boxContainsWorldPoint(controlSlider, p)) {
        if (isEffect) PLAY_EFFECT(sliderSound);
        return false;  // the slider takes the drag
    }
    if (engine::boxContainsWorldPoint(explanationBubble, p)) {
        explanationBubble->runAction(callTalkHideAction());
        // The talk plays on from where it stands to its last frame, without looping: tapped at
        // frame 100, it runs from 100 to 160.
        if (robot.robotTimeline)
            robot.robotTimeline->play(robot.robotTimeline->getCurrentFrame(), robot.talkEndFrame, false);
        return false;
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        engine::Sprite* label = labels[i];
        // With the limit at 200, label 2 answers from slider value 55, where 24 * 8.5 = 204; at 54
        // it has only 195. Label 3 follows in the same way at 86.
        if (engine::boxContainsWorldPoint(label, p) && label->getOpacity() > kTappableOpacity) {
            if (isEffect) PLAY_EFFECT(talkSound);
            explainChanage(static_cast<int>(i));
            runRobotTalkAction(0);
            return false;
        }
    }
    return false;
}

void P8::onTouchMoved(engine::Touch* touch) {
    largePopup.onTouchMoved(touch);
}

void P8::onTouchEnded(engine::Touch* touch) {
    // The pop-up handles the release while the press flags still stand; they are cleared only
    // afterwards.
    largePopup.onTouchEnded(touch);
    // The press ends with the touch, and both panels page again (as on page 2): a hold that did
    // not open the picture leaves nothing locked.
    largePopup.isPressing = false;
    largePopup.isLongPressed = false;
    unschedule(LargePopup::kLongPressKey);
    if (hbView && !largePopup.isPopupOpen) hbView->isTouchEnable = true;
}
