/*
 * Drives the page from two sides: a frame update that moves the bodies, and touches that start
 * drags, names, explanations and pop-ups. init builds the sprites and both panels, then starts the
 * loop; update steps the Earth first and the Moon after it, because the Moon is placed round the
 * Earth sprite's current position. onTouchBegan picks one handler, and flags such as isPopupOpen,
 * isPressing and isTouchReady carry its state to later touches and to the callbacks that end the
 * action sequences. Whatever opens a pop-up or an explanation locks controls, and its closing
 * callback must unlock them again.
 */
#include "pages/P2.h"

#include <cmath>

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/AssetName.h"
#include "frame/GuideHook.h"
#include "frame/GuideLayer.h"
#include "frame/TalkHideAction.h"

namespace {

constexpr const char* kRobotNode = "bot2_01_master_con";
constexpr const char* kRobotTouchArea = "s2_touch";
constexpr float kBubbleX = 176, kBubbleYFromTop = 430, kBubbleTail = 38;

// A name is on the screen for 4.5 s in all: 0.5 in, 3.0 held, 1.0 out.
constexpr double kNameFadeInSeconds = 0.5, kNameStaySeconds = 3.0, kNameFadeOutSeconds = 1.0;
constexpr float kHBTextRise = 22;
constexpr double kHBTextRiseSeconds = 0.2, kHBTextGrowSeconds = 0.4, kHBTextShrinkSeconds = 0.2;
// Used twice: the size an explanation grows from and the size it shrinks back to before it is
// hidden.
constexpr float kHBTextStartScale = 0.1f;
// The pop-up's timing, scale, long press and swipe are the shared pop-up's (LargePopup); page 2's
// own pop-up settles lower and pauses once closed.
constexpr float kPopupDrop = 30;  // the pop-up settles this far below the screen's centre
// Touches stay refused during this pause, since isTouchReady returns to true only in the callback
// that follows it.
constexpr double kPopupClosedPauseSeconds = 0.4;

ContentPageSpec p2Spec() {
    ContentPageSpec spec;
    spec.number = 2;
    spec.textPages = {"%sHB_2_1%s.png", "%sHB_2_2%s.png", "%sHB_2_3%s.png"};
    // The third picture has no place for a language suffix, so every edition shows the same one;
    // its caption and its large version do have one.
    spec.picturePages = {"%sVB_2_1%s.png", "%sVB_2_2%s.png", "%sVB_2_3.png"};
    spec.pictureFrame = VB_TYPE_SHORT;
    spec.sheets = {P2::kSheet};
    spec.effects = {"Sound/blip_voice.mp3", "Sound/PopupSound.mp3"};
    spec.syncPanels = true;
    spec.touchPriority = -1;
    return spec;
}

RobotSpec p2Robot() {
    RobotSpec spec;
    spec.timelineFile = P2::kRobotFile;
    spec.robotNode = kRobotNode;
    spec.touchArea = kRobotTouchArea;
    // The stand and talk ranges adjoin on one timeline: standing ends at frame 180 and talking
    // starts at 181. If the timeline is cut differently, both numbers have to move together.
    spec.standEndFrame = 180;
    spec.talkStartFrame = 181;
    spec.talkEndFrame = 320;
    spec.standRepeat = 2;
    spec.talkRepeat = 1;
    spec.talkVariant = RobotSpec::TalkVariant::Direct;
    spec.logsRuns = false;  // page 2's robot writes no log lines
    spec.bubblePicture = "p2_bb%s.png";
    spec.bubbleFromSheet = true;
    spec.bubblePos = {kBubbleX, kBubbleYFromTop};
    spec.bubbleTail = kBubbleTail;
    return spec;
}

/// Where the marked words lie on their text pages (node space of the page, y up) and where their
/// explanations spring up, per edition.
struct WordPlaces {
    const char* suffix;
    engine::Rect rects[3];
    engine::Vec2 points[3];
};
// Each row lists the three words in the order of kHBTexts and kWordPage, so index 2 is the word on
// the third page in all of them. The row with the empty suffix must stay at index 2, because
// initHBPopTxtRect takes it as the default. Rectangles are x, y, width, height.
const WordPlaces kWordPlaces[] = {
    {"_kr", {{0, 232, 60, 28}, {120, 77, 48, 28}, {256, 84, 50, 30}}, {{130, 240}, {243, 240}, {241, 163}}},
    {"_jp", {{0, 232, 84, 41}, {100, 77, 66, 33}, {308, 93, 67, 38}}, {{130, 240}, {184, 118}, {382, 136}}},
    {"", {{420, 266, 53, 33}, {792, 85, 151, 30}, {683, 81, 83, 31}}, {{399, 240}, {768, 116}, {706, 149}}},
};

/// Which text page each explanation belongs to.
constexpr int kWordPage[3] = {0, 0, 2};

const char* const kHBTexts[3] = {"%sHB_2_1a_pop%s.png", "%sHB_2_1b_pop%s.png", "%sHB_2_3_pop%s.png"};
const char* const kCaptions[3] = {"%sVB_2_1_txt%s.png", "%sVB_2_2_txt%s.png", "%sVB_2_3_txt%s.png"};
const char* const kLargeImages[3] = {"%sVB_2_1_Popup%s.png", "%sVB_2_2_Popup%s.png", "%sVB_2_3_Popup%s.png"};

}  // namespace

engine::Scene* P2::createScene() {
    return engine::createSceneWith<P2>();
}

P2* P2::create() {
    return engine::createAutoreleased<P2>();
}

P2::P2()
    : ContentPage(p2Spec()),
      robot(p2Robot()),
      mainMusic(kMainMusic),
      talkSound("Sound/blip_voice.mp3"),
      popupSound("Sound/PopupSound.mp3") {}

P2::~P2() {
    engine::log("release P2 ");
}

bool P2::init() {
    if (!ContentPage::init()) return false;
    initListener();
    popupSprite = nullptr;
    isPressing = isMoved = isLongPressed = isPopupReady = isPopupOpen = false;
    isHBPopTextShown = false;
    hbPopTextIndex = -1;
    moonLastPosition = {0, 0};
    robot.standCount = robot.talkCount = 0;
    shadow_.setUp(this, "", "");

    // The sprites have to exist before allStart, which puts the spins on the Sun and the Earth;
    // defaultAnimation skips a null sprite silently, so a wrong order would show only as bodies
    // that do not turn.
    loadRes();
    initGUI();
    initHBView();
    initVBView();
    allStart();
    startFadeIn();
    initHBPopTxtRect();
    loadSound();
    runGuideHook(this, [this] { setGuideLayer(); });
    return true;
}

void P2::loadRes() {
    // The sheets come first because the bodies and labels below are created by frame name from
    // them.
    for (const std::string& sheet : spec().sheets) addSpriteSheet(sheet);

    bgSprite = CREATE_SPRITE(TextObject::create(localized("%sp2_bg%s.png", kFolder)));
    if (bgSprite) {
        bgSprite->setAnchorPoint({0, 0});
        bgSprite->setPosition(0, 0);
        addChild(bgSprite, 0);
    }

    // Creates a sprite from a sheet frame and adds it to the page, or returns null when the frame
    // cannot be had. The members set from it may therefore be null, which is why their users test
    // them.
    auto frameSprite = [this](const std::string& pattern, const engine::Vec2& at, bool hidden) {
        engine::Sprite* sprite =
            engine::Sprite::createWithSpriteFrameName(formatAssetName(pattern, {langSuffix}));
        if (!sprite) return sprite;
        sprite->setPosition(at);
        sprite->setVisible(!hidden);
        addChild(sprite, 0);
        return sprite;
    };
    // Angle 0 lies on the +x side, so the Earth starts at (313.5 + 190, 488) = (503.5, 488) and
    // the Moon 50 further right at (553.5, 488). Both match the angles' initial 0, so the first
    // update causes no jump.
    engine::Vec2 earthStart = earthOrbit.pointAt(0);
    engine::Vec2 moonStart(earthStart.x + kMoonOrbitRadius, kSunY);
    sunSprite = frameSprite("p2_sun.png", {kSunX, kSunY}, false);
    sunLabel = frameSprite("p2_sun_txt%s.png", {kSunX, kSunY}, true);
    earthSprite = frameSprite("p2_earth.png", earthStart, false);
    earthLabel = frameSprite("p2_earth_txt%s.png", earthStart, true);
    moonSprite = frameSprite("p2_moon.png", moonStart, false);
    moonLabel = frameSprite("p2_moon_txt%s.png", moonStart, true);
    moonOrbitRing = frameSprite("p2_moon_line.png", earthStart, false);

    // The robot, its stand loop started, and its bubble from the page's sheet; its tree tagged 7000.
    robot.load(this, langSuffix, visibleSize.height);
    robotScene = robot.robotTree;
    if (robotScene) robotScene->setTag(kRobotSceneTag);

    hbPopTexts.clear();
    for (const char* pattern : kHBTexts) {
        // The large explanations are made once and kept hidden; showHBPopTxt reuses them by index.
        engine::Sprite* text = CREATE_SPRITE(TextObject::create(localized(pattern, kContentImages)));
        if (!text) text = engine::Sprite::create();  // keeps the three places; shows nothing
        text->setVisible(false);
        addChild(text, kHBTextZOrder);
        hbPopTexts.pushBack(text);
    }
}

void P2::initHBView() {
    std::vector<engine::Node*> pages;
    hbPages.clear();
    for (const std::string& pattern : spec().textPages) {
        engine::Sprite* page = CREATE_SPRITE(TextObject::create(localized(pattern, kContentImages)));
        // A missing page keeps its place, so that the words stay on the pages they belong to.
        hbPages.pushBack(page ? page : engine::Sprite::create());
        pages.push_back(page);
    }
    hbView = createHBView(pages);
}

void P2::initVBView() {
    std::vector<engine::Node*> pictures;
    vbMenus.clear();
    vbItems.clear();
    largeImages.clear();
    // A missing picture is skipped, so a later one moves up in vbItems but keeps the tag of its
    // original index. Without the second picture, vbItems[1] carries tag 2003, not 2002;
    // checkCollisionByMenu and popShowAction compare tag and page before they act.
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* picture =
            CREATE_SPRITE(TextObject::create(localized(spec().picturePages[i], kContentImages)));
        if (!picture) continue;
        auto* item = engine::MenuItemSprite::create(
            picture, nullptr, nullptr, [this](engine::MenuItem* sender) { vbViewPopMenuCallback(sender); });
        if (!item) continue;
        item->setAnchorPoint({0, 1});
        item->setPosition(0, 0);
        item->setTag(kFirstPictureTag + i);
        if (engine::Sprite* caption =
                CREATE_SPRITE(TextObject::create(localized(kCaptions[i], kContentImages)))) {
            caption->setAnchorPoint({0, 1});
            caption->setPosition(0, 0);
            item->addChild(caption);
        }
        engine::Menu* menu = engine::Menu::create({item});
        if (!menu) continue;
        // The menu stands for its picture on the page: the picture's size makes the page's.
        menu->setContentSize(item->getContentSize());
        vbMenus.pushBack(menu);
        vbItems.pushBack(item);
        pictures.push_back(menu);
    }
    // Unlike the picture items, these keep all three places, because popShowAction finds the image
    // by tag - kFirstPictureTag. An empty sprite stands for a missing file.
    for (const char* pattern : kLargeImages) {
        engine::Sprite* image = CREATE_SPRITE(TextObject::create(localized(pattern, kContentImages)));
        largeImages.pushBack(image ? image : engine::Sprite::create());
    }
    vbView = createVBView(pictures, spec().pictureFrame);
}

void P2::runFadeInAction(engine::Action* action) {
    // The page dots are children of the picture panel, so its tree brings them in too.
    ContentPage::runFadeInAction(action);
}

void P2::update(float dt) {
    // The Earth must move before the Moon, which reads its position; the other way round the Moon
    // would trail by one frame.
    earthRevolution(dt);
    moonRevolution(dt);
    ContentPage::update(dt);
}

// --- the orbit ---

void P2::earthRevolution(float) {
    // The position is set first and the angle stepped after, so earthAngle holds the place for the
    // next frame. At 1.5 / 365, about 0.0041 rad a frame, one orbit takes some 1529 frames. The
    // label has an angle of its own, stepped alike and set equal to the Earth's when a drag ends.
    engine::Vec2 earth = earthOrbit.pointAt(earthAngle);
    if (earthSprite) earthSprite->setPosition(earth);
    if (moonOrbitRing) moonOrbitRing->setPosition(earth);
    earthAngle -= kEarthStep;
    if (earthLabel) earthLabel->setPosition(earthOrbit.pointAt(earthLabelAngle));
    earthLabelAngle -= kEarthStep;
}

void P2::moonRevolution(float) {
    // The sprite's position, not earthAngle, is the centre: during a drag only the sprite follows
    // the finger, and in a normal frame earthAngle has already been stepped on.
    engine::Vec2 earth = earthSprite ? earthSprite->getPosition() : earthOrbit.pointAt(earthAngle);
    const Orbit moonOrbit{earth, kMoonOrbitRadius, Orbit::Sense::Anticlockwise};
    engine::Vec2 moon = moonOrbit.pointAt(moonAngle);
    // During a drag each move event turns the Moon by 0.2 + 1/30, about 0.233 rad or 13 degrees,
    // against 1/30 in a normal frame. The label's angle takes the same steps and so stays with the
    // Moon.
    if (isMoonHurry) {
        moonAngle -= kMoonHurryStep;
        moonLabelAngle -= kMoonHurryStep;
    }
    if (moonSprite) moonSprite->setPosition(moon);
    moonLastPosition = moon;
    // One face towards the Earth (rotations are clockwise-positive).
    if (moonSprite) moonSprite->setRotation(-Orbit::toDegrees(moonAngle));
    moonAngle -= kMoonStep;
    if (moonLabel) moonLabel->setPosition(moonOrbit.pointAt(moonLabelAngle));
    moonLabelAngle -= kMoonStep;
}

// Puts the Earth, its ring and its label where the line from the Sun towards the finger meets the
// orbit: a finger at (313.5, 600) gives (313.5, 678), however far out it is. earthAngle is left
// alone until the touch ends. The frame update is off during a drag, so the call to moonRevolution
// is what moves the Moon.
void P2::customRevolution(const engine::Vec2& p) {
    // A finger exactly on the Sun's centre points nowhere: the Earth stays where it is.
    if (std::optional<engine::Vec2> onOrbit = earthOrbit.pointToward(p)) {
        if (earthSprite) earthSprite->setPosition(*onOrbit);
        if (moonOrbitRing) moonOrbitRing->setPosition(*onOrbit);
        if (earthLabel) earthLabel->setPosition(*onOrbit);
    }
    isMoonHurry = true;
    moonRevolution(0);
}

// Called by init and again after each drag. Both parts must bear repetition, which is why
// defaultAnimation replaces a running spin by tag instead of adding a second one.
void P2::allStart() {
    startDefaultAction();
    scheduleUpdate();
}

void P2::allStop() {
    unscheduleUpdate();
}

// A full turn takes the Sun 37.5 s, or 9.6 degrees a second, and the Earth 3 s, or 120 degrees a
// second.
void P2::startDefaultAction() {
    defaultAnimation(sunSprite, kSunSpinSeconds, 360);
    defaultAnimation(earthSprite, kEarthSpinSeconds, 360);
}

void P2::defaultAnimation(engine::Sprite* sprite, float duration, float angle) {
    if (!sprite) return;
    // One spin at a time, however often the orbit restarts.
    sprite->stopActionByTag(kSpinTag);
    engine::Action* spin = engine::RepeatForever::create(engine::RotateBy::create(duration, angle));
    spin->setTag(kSpinTag);
    sprite->runAction(spin);
}

// --- hit tests ---

bool P2::checkCollisionByBlip(const engine::Vec2& p) {
    if (!robot.isRobotTouched(p)) return false;
    if (engine::Sprite* bubble = robot.talkBubble) {
        bubble->stopAllActions();
        // Only a fully opaque bubble counts as open. A tap while it is still fading either way
        // goes to the other branch and shows it again.
        if (bubble->getOpacity() == 255) {
            bubble->runAction(callTalkHideAction());
            stopReadingAloud(robot.spec.bubblePicture);
            engine::log("schedule check blip");
            robot.standCount = 0;
            // The stand loop resumes 5 s after the bubble is sent away. checkCollisionByBlipTalks
            // schedules under the same key.
            scheduleOnce([this](float dt) { runRobotStandAction(dt); },
                         static_cast<float>(kRobotRestartSeconds), RobotTalk::kStandKey);
        } else {
            bubble->runAction(callTalkShowAction());
            readAloud(robot.spec.bubblePicture);
            runRobotTalkAction(0);
            robot.talkCount = 0;
        }
    }
    if (isEffect) PLAY_EFFECT(talkSound);
    return true;
}

// A tap on the bubble closes it in the same way as a tap on the robot does while it is open: hide,
// stop the reading and restart the stand loop after 5 s. It plays no sound.
bool P2::checkCollisionByBlipTalks(const engine::Vec2& p) {
    engine::Sprite* bubble = robot.talkBubble;
    if (!bubble || !bubble->getBoundingBox().containsPoint(p)) return false;
    bubble->stopAllActions();
    bubble->runAction(callTalkHideAction());
    stopReadingAloud(robot.spec.bubblePicture);
    engine::log("schedule check talks");
    robot.standCount = 0;
    scheduleOnce([this](float dt) { runRobotStandAction(dt); }, static_cast<float>(kRobotRestartSeconds),
                 RobotTalk::kStandKey);
    return true;
}

// Takes hold of the Earth. The frame update is stopped so that it does not pull the Earth back to
// earthAngle between two move events; onTouchEnded starts it again.
bool P2::checkCollisionByEarth(const engine::Vec2& p) {
    if (!engine::boxContainsWorldPoint(earthSprite, p)) return false;
    isEarthDragging = true;
    allStop();
    nameAnimation();
    return true;
}

// Starts a press on the picture now showing. A true result means that the touch is followed: a
// swipe or the lifted finger ends the press, and if neither comes in time checkLongPress fires.
bool P2::checkCollisionByMenu(const engine::Vec2& p) {
    if (!vbView || !engine::boxContainsWorldPoint(vbView, p)) {
        engine::log("not touch in vb view");
        return false;
    }
    int page = vbView->curPage;
    if (page < 0 || page >= static_cast<int>(vbItems.size())) return false;
    selectedItem = vbItems.at(page);
    if (selectedItem->getTag() != kFirstPictureTag + page) return false;
    engine::Vec2 local = selectedItem->convertToNodeSpace(p);
    const engine::Size& size = selectedItem->getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    // A second finger on the picture must not restart the press that is already running.
    if (isPressing) return false;
    isPressing = true;
    isMoved = false;
    schedule([this](float dt) { checkLongPress(dt); }, static_cast<float>(LargePopup::kLongPressSeconds),
             kLongPressKey);
    return true;
}

// Tests the words of the current page only: words 0 and 1 on the first page, word 2 on the third,
// none on the second. The point is converted to the page's own space, so the rectangles hold
// wherever the panel has scrolled the page.
bool P2::checkCollisionByPopupTxt(const engine::Vec2& p) {
    if (!hbView) return false;
    int page = hbView->curPage;
    for (int index = 0; index < 3; ++index) {
        if (kWordPage[index] != page || page >= static_cast<int>(hbPages.size())) continue;
        if (!hbPages.at(page)->getParent()) continue;  // the page's picture is missing
        if (hbPopTextRects[index].containsPoint(hbPages.at(page)->convertToNodeSpace(p))) {
            showHBPopTxt(index);
            return true;
        }
    }
    return false;
}

// --- names and explanations ---

void P2::nameAnimation() {
    for (engine::Sprite* label : {sunLabel, earthLabel, moonLabel}) {
        if (!label) continue;
        // A new tap restarts the show from opacity 0, even halfway through the last one.
        label->stopAllActions();
        label->setOpacity(0);
        label->setVisible(true);
        label->runAction(engine::Sequence::create({engine::FadeTo::create(kNameFadeInSeconds, 255),
                                                   engine::DelayTime::create(kNameStaySeconds),
                                                   engine::FadeTo::create(kNameFadeOutSeconds, 0)}));
    }
}

void P2::initHBPopTxtRect() {
    const WordPlaces* places = &kWordPlaces[2];  // English unless the suffix says otherwise
    for (const WordPlaces& edition : kWordPlaces)
        if (langSuffix == edition.suffix) places = &edition;
    for (int i = 0; i < 3; ++i) {
        hbPopTextRects[i] = places->rects[i];
        hbPopTextPoints[i] = places->points[i];
    }
}

void P2::showHBPopTxt(int index) {
    if (index < 0 || index >= static_cast<int>(hbPopTexts.size())) return;
    engine::Sprite* text = hbPopTexts.at(index);
    text->stopAllActions();
    text->setVisible(false);
    // The position is set anew each time because MoveBy is relative: a word with its point at y
    // 240 ends at 262, and without the reset each showing would start 22 higher.
    text->setPosition(hbPopTextPoints[index]);
    text->setScale(kHBTextStartScale);
    text->setVisible(true);
    text->runAction(engine::Sequence::create({
        engine::MoveBy::create(kHBTextRiseSeconds, {0, kHBTextRise}),
        engine::ScaleTo::create(kHBTextGrowSeconds, 1.0f),
        engine::CallFunc::create([this] {
            // Set only after the rise and the growth, 0.6 s in all. From here on the next touch
            // closes the explanation, and until then both panels and the current picture stay
            // usable.
            isHBPopTextShown = true;
            if (hbView) hbView->isTouchEnable = false;
            if (vbView) vbView->isTouchEnable = false;
            if (vbView && vbView->curPage >= 0 && vbView->curPage < static_cast<int>(vbItems.size())) {
                selectedItem = vbItems.at(vbView->curPage);
                selectedItem->setEnabled(false);
            }
        }),
    }));
    hbPopTextIndex = index;
    readAloud(kHBTexts[index]);
}

// Shrinks the explanation and undoes the locks of showHBPopTxt in the last callback, so the panels
// and the picture stay locked for the 0.2 s of the shrinking.
void P2::shutdownHBPopTxt(int index) {
    if (index < 0 || index >= static_cast<int>(hbPopTexts.size())) return;
    engine::Sprite* text = hbPopTexts.at(index);
    closingHBPopText = text;
    stopReadingAloud(kHBTexts[index]);
    text->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kHBTextShrinkSeconds, kHBTextStartScale),
        engine::CallFunc::create([this, text] {
            isHBPopTextShown = false;
            if (hbView) hbView->isTouchEnable = true;
            if (vbView) vbView->isTouchEnable = true;
            if (selectedItem) selectedItem->setEnabled(true);
            text->setVisible(false);
            closingHBPopText = nullptr;
        }),
    }));
}

// --- the picture pop-up ---

void P2::vbViewPopMenuCallback(engine::MenuItem* sender) {
    // Opens nothing after a swipe, while a closing pop-up still blocks touches, or while a pop-up
    // exists.
    if (isMoved || !isTouchReady || popupSprite || !sender) return;
    popShowAction(sender->getTag());
}

void P2::popShowAction(int tag) {
    int index = tag - kFirstPictureTag;
    if (index < 0 || index >= static_cast<int>(largeImages.size())) return;
    if (!vbView || vbView->curPage != index) return;
    engine::Texture* texture = largeImages.at(index)->getTexture();
    // The pop-up is a fresh sprite that shares the stored image's texture; with no texture nothing
    // opens and no flag changes.
    popupSprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!popupSprite) return;
    float w = visibleSize.width, h = visibleSize.height;
    popupSprite->setPosition(w - LargePopup::kStartFromRight, h - LargePopup::kStartFromTop);
    popupSprite->setScale(LargePopup::kStartScale);
    popupSprite->setOpacity(0);
    addChild(popupSprite, LargePopup::kPopupZOrder, kPopupTag);
    popupSprite->runAction(engine::Sequence::create({
        engine::CallFunc::create([this] { popShowActionBefore(); }),
        engine::MoveTo::create(LargePopup::kFlySeconds, {w / 2, h / 2 - kPopupDrop}),
        engine::Spawn::create(
            {engine::EaseBackOut::create(engine::ScaleTo::create(LargePopup::kGrowSeconds, 1.0f)),
             engine::FadeTo::create(LargePopup::kGrowSeconds, 255)}),
        engine::CallFunc::create([this] { isPopupReady = true; }),
    }));
    if (isEffect) PLAY_EFFECT(popupSound);
}

void P2::popShowActionBefore() {
    setShadowOpen(true);
    addShadowLayer();
}

void P2::addShadowLayer() {
    shadow_.addShadowLayer();
}

void P2::popShutoffAction() {
    // Only a pop-up at full size and opacity can be closed. This also drops a second touch once
    // the closing has begun, when the scale has left 1; isTouchReady then blocks touches
    // altogether until popShutoffActionAfter.
    if (!popupSprite || popupSprite->getScale() != 1.0f || popupSprite->getOpacity() != 255) return;
    popupSprite->stopAllActions();
    popupSprite->setScale(1.0f);
    popupSprite->setOpacity(255);
    popupSprite->runAction(engine::Sequence::create({
        engine::CallFunc::create([this] { isTouchReady = false; }),
        engine::Spawn::create({engine::EaseBackIn::create(engine::ScaleTo::create(LargePopup::kCloseSeconds,
                                                                                  LargePopup::kStartScale)),
                               engine::FadeTo::create(LargePopup::kCloseSeconds, 0)}),
        engine::DelayTime::create(kPopupClosedPauseSeconds),
        engine::CallFunc::create([this] { popShutoffActionAfter(); }),
    }));
}

// Puts everything back after the pop-up: panels, picture item, a picture dimmed by a long press,
// and the press flags. popupSprite has to become null here, or vbViewPopMenuCallback would refuse
// to open another picture.
void P2::popShutoffActionAfter() {
    setShadowOpen(false);
    shutoffShadowLayer();
    if (popupSprite) {
        popupSprite->setVisible(false);
        popupSprite->removeFromParentAndCleanup(true);
        popupSprite = nullptr;
    }
    if (vbView) vbView->isTouchEnable = true;
    if (hbView) hbView->isTouchEnable = true;
    if (selectedItem) {
        selectedItem->setEnabled(true);
        if (engine::Node* image = selectedItem->getNormalImage()) image->setOpacity(255);
    }
    engine::log("popup shut down --  end");
    isPressing = isMoved = isLongPressed = isPopupReady = false;
    isTouchReady = true;
}

void P2::shutoffShadowLayer() {
    if (engine::Node* layer = getChildByName(LargePopup::kShadowName)) layer->setVisible(false);
    shadow_.shutdownShadowLayer();
}

void P2::checkLongPress(float) {
    // schedule repeats, so the check removes itself at once and runs a single time for each press.
    unschedule(kLongPressKey);
    // A swipe clears isPressing but leaves the timer running, so the late call has to stop here.
    if (!isPressing) return;
    isLongPressed = true;
    if (vbView) vbView->isTouchEnable = false;
    if (hbView) hbView->isTouchEnable = false;
    if (selectedItem) {
        if (engine::Node* image = selectedItem->getNormalImage())
            image->setOpacity(LargePopup::kPressedOpacity);
        engine::log("checkLongPress::selected item: %d", selectedItem->getTag());
    }
}

// --- guide and touches ---

void P2::setGuideLayer() {
    guideLayer = showGuideLayer(this, 2, langSuffix);
}

// The order of the tests decides which target wins where they overlap. True is returned where the
// touch must be followed, for an Earth drag or a picture press, and where an open pop-up or
// explanation uses it up; the other targets are dealt with at once and return false.
bool P2::onTouchBegan(engine::Touch* touch) {
    if (!isTouchReady) return false;
    engine::Vec2 p = touch->getLocation();
    if (isPopupOpen) {
        if (isPopupReady)
            popShutoffAction();
        else if (isHBPopTextShown)
            shutdownHBPopTxt(hbPopTextIndex);
        return true;
    }
    if (isHBPopTextShown) {
        shutdownHBPopTxt(hbPopTextIndex);
        return true;
    }
    if (checkCollisionByBlip(p)) return false;
    if (checkCollisionByBlipTalks(p)) return false;
    if (checkCollisionByEarth(p)) return true;
    if (engine::boxContainsWorldPoint(sunSprite, p)) {
        nameAnimation();
        return false;
    }
    if (checkCollisionByMenu(p)) {
        engine::log("click vb");
        return true;
    }
    if (checkCollisionByPopupTxt(p)) {
        engine::log("click popup text");
        return false;
    }
    return false;
}

void P2::onTouchMoved(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    if (isEarthDragging) customRevolution(p);
    // Sideways movement beyond the swipe distance turns the press into a page swipe, and isMoved
    // then keeps the picture's callback from opening it. After a long press this no longer
    // applies.
    if (std::fabs(p.x - touch->getStartLocation().x) > LargePopup::kSwipeDistance && isPressing &&
        !isLongPressed) {
        isPressing = false;
        isMoved = true;
    }
    if (isLongPressed && selectedItem) {
        engine::Node* image = selectedItem->getNormalImage();
        engine::Vec2 local = selectedItem->convertToNodeSpace(p);
        const engine::Size& size = selectedItem->getContentSize();
        // Once a long-pressed finger slides off the picture, the picture loses its dimming;
        // sliding back does not dim it again.
        if (image && image->getOpacity() != 255 &&
            !engine::Rect(0, 0, size.width, size.height).containsPoint(local))
            image->setOpacity(255);
    }
}

void P2::onTouchEnded(engine::Touch* touch) {
    if (isEarthDragging) {
        isEarthDragging = false;
        isMoonHurry = false;
        // Released exactly on the Sun's centre: the Earth carries on from where it stands.
        engine::Vec2 release = touch->getLocation();
        std::optional<float> angle = earthOrbit.angleToward(release);
        if (!angle && earthSprite) angle = earthOrbit.angleToward(earthSprite->getPosition());
        // Both angles take the direction of the release, so the next update continues from where
        // the drag left the Earth instead of jumping back to the old angle.
        if (angle) earthAngle = earthLabelAngle = *angle;
        allStart();
    }
    if (!engine::Director::instance().getScheduler().isUpdateScheduled(this)) scheduleUpdate();
    // The press ends with the touch: no long press after the finger is up, and both panels page
    // again (a pop-up that opens from this touch locks nothing more than a tap's does).
    isPressing = false;
    isLongPressed = false;
    unschedule(kLongPressKey);
    if (vbView) vbView->isTouchEnable = true;
    // An explanation on the screen keeps the text panel locked; shutdownHBPopTxt unlocks it.
    if (hbView && !isHBPopTextShown) hbView->isTouchEnable = true;
}
