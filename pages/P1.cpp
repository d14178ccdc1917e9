/*
 * Plays a film as a chain of scheduled steps, each of which cancels its own schedule and sets up
 * the next. The ship's stages end by polling: a callback compares the timeline's current frame
 * with the last frame of the stage. In between, talkCount drives the talk and is moved on by a
 * repeating timer and by touches, which both go through defualtTalksAnimation(). Schedules are
 * cancelled by their key strings, so the key must be the same in both places. Timelines may be
 * null after a failed load; the polls then pass at once, so the film still reaches its end.
 */
#include "pages/P1.h"

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/input/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/timeline/TimelineLoader.h"
#include "frame/AssetName.h"
#include "frame/BaseContentScene.h"
#include "frame/CoverScene.h"
#include "frame/Narrator.h"
#include "frame/SceneRegistry.h"
#include "pages/P2.h"

namespace {

constexpr double kStageDelaySeconds = 1.0;  // before the landing, and from the closing to the take-off
constexpr double kFadeSeconds = 1.0;        // closing picture in, right robot out
constexpr double kBubbleSeconds = 0.5;
constexpr float kBubbleStartScale = 0.1f;

/// Where each bubble's top-left corner lies (y from the top of the screen) and how far along its
/// bottom edge its tail starts.
struct BubblePlacement {
    float x, yFromTop, tail;
};
constexpr BubblePlacement kBubbles[] = {
    {124, 208, 34}, {724, 356, 79}, {124, 206, 34}, {679, 330, 133}, {124, 172, 34}, {670, 328, 141},
};

}  // namespace

engine::Scene* P1::createScene() {
    return engine::createSceneWith<P1>();
}

P1* P1::create() {
    return engine::createAutoreleased<P1>();
}

P1::P1() : landingSound("Sound/landing.mp3"), takeOffSound("Sound/go.mp3"), musicPath("Sound/main_BGM.mp3") {}

bool P1::init() {
    if (!BaseScene::init()) return false;
    // Clears whatever listeners are still registered at this point. The page's own is added in
    // initListener() after the landing, so it is not lost here.
    engine::Director::instance().getEventDispatcher().removeAllEventListeners();
    setPageIndex(SceneIndex(1));
    talkCount = 0;
    isRestartSchedule = false;
    narrator = Narrator::create(langSuffix);
    if (narrator) addChild(narrator);
    loadRes();
    loadSound();
    scheduleUpdate();
    return true;
}

void P1::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    engine::log("P1::onEnterTransitionDidFinish");
}

void P1::loadRes() {
    introNode = engine::TimelineLoader::loadNodeTree(kIntroFile);
    if (introNode) {
        addChild(introNode);
        introTimeline = engine::TimelineLoader::loadTimeline(kIntroFile);
        if (introTimeline) {
            introNode->runAction(introTimeline);
            // Parked on frame 41, which is also the first landing frame, so the landing starts
            // from the picture already on show.
            introTimeline->gotoFrameAndPause(kIntroWaitFrame);
        }
    }

    leftRobot = engine::TimelineLoader::loadNodeTree(kLeftRobotFile);
    if (leftRobot) {
        leftRobot->setTag(kLeftRobotTag);
        addChild(leftRobot);
        leftRobotTimeline = engine::TimelineLoader::loadTimeline(kLeftRobotFile);
        if (leftRobotTimeline) leftRobot->runAction(leftRobotTimeline);
        // Kept for its box alone, which onTouchEnded() tests the touch against.
        leftTouchArea = leftRobot->getChildByTag(kLeftTouchAreaTag);
        if (leftTouchArea)
            leftTouchArea->setVisible(false);
        else
            engine::logWarning("%s: no touch area tagged %d", kLeftRobotFile, kLeftTouchAreaTag);
    }

    rightRobot = engine::TimelineLoader::loadNodeTree(kRightRobotFile);
    if (rightRobot) {
        rightRobot->setTag(kRightRobotTag);
        addChild(rightRobot);
        rightRobotTimeline = engine::TimelineLoader::loadTimeline(kRightRobotFile);
        if (rightRobotTimeline) rightRobot->runAction(rightRobotTimeline);
        rightTouchArea = rightRobot->getChildByName(kRightTouchAreaName);
        if (rightTouchArea)
            rightTouchArea->setVisible(false);
        else
            engine::logWarning("%s: no touch area named %s", kRightRobotFile, kRightTouchAreaName);
    }

    closingSprite = engine::Sprite::create(GET_FULL_PATH_FILE(kClosingPicture));
    if (closingSprite) {
        // Starts transparent at z-order 2, above the bubbles at 0, until the closing fades it in.
        setPosAndAnchorPointAndTag(closingSprite, {0, 0}, {0, 0}, 0);
        closingSprite->setOpacity(0);
        addChild(closingSprite, kClosingZOrder);
    }

    // The sheet must be in the frame cache before the bubbles are made, because they look up their
    // frames by name.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(GET_FULL_PATH_FILE(kTalkSheet));
    setTalkSpriteArrary();
}

void P1::loadSound() {
    engine::AudioEngine::instance().preloadBackgroundMusic(GET_FULL_PATH_FILE(musicPath));
    PRELOAD_EFFECT(landingSound);
    PRELOAD_EFFECT(takeOffSound);
}

void P1::setTalkSpriteArrary() {
    talkSprites.clear();
    int number = 1;
    for (const BubblePlacement& placement : kBubbles) {
        std::string frameName = formatAssetName("p2_bb_" + std::to_string(number++) + "%s.png", {langSuffix});
        engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName(frameName);
        if (!bubble) bubble = engine::Sprite::create();  // keeps the count of six; draws nothing
        engine::Size size = bubble->getContentSize();
        float top = convertUIToOpenGLWithYValue(placement.yFromTop);
        bubble->setPosition(placement.x + placement.tail, top - size.height);
        bubble->setAnchorPoint({size.width > 0 ? placement.tail / size.width : 0, 0});
        bubble->setOpacity(0);
        bubble->setScale(kBubbleStartScale);
        addChild(bubble, 0);
        talkSprites.pushBack(bubble);
        engine::log("talk pos:[%f, %f]", bubble->getPositionX(), bubble->getPositionY());
        engine::log("talk sprite frame name: %s", frameName.c_str());
    }
}

void P1::update(float) {
    if (!CoverScene::_isGoInP1 || getOpacity() != 255) return;
    // The music type is shared by the scenes: 0 means this music has already been started, so it
    // is not begun again from the top.
    if (isBGM && BaseScene::_mBGMType != 0) {
        engine::AudioEngine::instance().playBackgroundMusic(GET_FULL_PATH_FILE(musicPath), true);
        BaseScene::_mBGMType = 0;
    }
    // Without this, the next frame would pass the same test and schedule the landing again.
    unscheduleUpdate();
    scheduleOnce([this](float dt) { runShipDownAction(dt); }, kStageDelaySeconds, "runShipDownAction");
}

void P1::runShipDownAction(float) {
    if (introTimeline) introTimeline->play(kLandingFirst, kLandingLast, false);
    if (isEffect) {
        engine::log("play landing");
        PLAY_EFFECT(landingSound);
    }
    schedule([this](float dt) { listenShipIsDownDone(dt); }, "listenShipIsDownDone");
    if (leftRobotTimeline) leftRobotTimeline->play(0, kLeftIdleLast, true);
    if (rightRobotTimeline) rightRobotTimeline->play(0, kRightIdleLast, true);
}

void P1::listenShipIsDownDone(float) {
    // Without a timeline there is no frame to wait for, and the talk begins on the first call.
    if (introTimeline && introTimeline->getCurrentFrame() < kLandingLast) return;
    unschedule("listenShipIsDownDone");
    engine::log("the robots start to talk.");
    if (introTimeline) introTimeline->play(kIdleFirst, kIdleLast, true);
    initListener();
    // Shows the first bubble at once; the timer alone would leave the robots silent for its first
    // 6 s.
    defualtTalksAnimation(0);
    schedule([this](float dt) { defualtTalksAnimation(dt); }, talkInterval, kTalkKey);
}

// On entry talkCount is the number of bubbles already shown. The first call takes it from 0 to 1
// and shows talkSprites[0]; the seventh finds 6 and closes the talk. Without touches that is 36 s
// after the first bubble.
void P1::defualtTalksAnimation(float) {
    if (talkCount == talkTotal) {
        unschedule(kTalkKey);
        if (!talkSprites.empty()) talkSprites.back()->setVisible(false);
        // The count stays at 6 from here on, so a further touch would enter this branch again and
        // schedule the take-off anew.
        engine::Director::instance().getEventDispatcher().removeAllEventListeners();
        if (closingSprite) closingSprite->runAction(engine::FadeTo::create(kFadeSeconds, 255));
        if (engine::Node* right = getChildByTag(kRightRobotTag))
            right->runAction(engine::FadeTo::create(kFadeSeconds, 0));
        // The delay equals the length of the fades, so the take-off begins as they finish.
        scheduleOnce([this](float dt) { runShipGotoSpaceAction(dt); }, kStageDelaySeconds,
                     "runShipGotoSpaceAction");
        return;
    }
    // Hides the previous bubble: with a count of 2 that is talkSprites[1], and after the increment
    // talkSprites[2] appears. The bounds are checked against the list because talkTotal is a
    // separate value.
    if (talkCount > 0 && talkCount <= static_cast<int>(talkSprites.size()))
        talkSprites.at(talkCount - 1)->setVisible(false);
    engine::log("show talk -- %d", talkCount);
    ++talkCount;
    if (talkCount <= static_cast<int>(talkSprites.size())) {
        engine::Sprite* bubble = talkSprites.at(talkCount - 1);
        if (bubble->getNumberOfRunningActions() > 0) bubble->stopAllActions();
        // Growth and fade run side by side; the back easing overshoots full size briefly before
        // settling on it.
        bubble->runAction(engine::Spawn::create({
            engine::EaseBackOut::create(engine::ScaleTo::create(kBubbleSeconds, 1.0f)),
            engine::FadeTo::create(kBubbleSeconds, 255),
        }));
        // The count has already been raised, so it matches the number in the bubble's frame name:
        // the first bubble reads "p2_bb_1".
        if (narrator) narrator->read("p2_bb_" + std::to_string(talkCount));
    }
    // Set when a touch has cancelled the timer. Starting it afresh gives the new bubble its full 6
    // s: after a tap 4 s into a bubble, the next change comes at 10 s, not at 6. The closing
    // branch returns earlier, so the timer stays off there.
    if (isRestartSchedule) {
        engine::log("restart schedule 'defualtTalksAnimation'");
        schedule([this](float dt) { defualtTalksAnimation(dt); }, talkInterval, kTalkKey);
        isRestartSchedule = false;
    }
}

// Claims a touch anywhere on the page; whether it hit a robot is decided when it ends.
bool P1::onTouchBegan(engine::Touch*) {
    return CoverScene::_isGoInP1;
}

void P1::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2& location = touch->getLocation();
    if (!engine::boxContainsWorldPoint(rightTouchArea, location) &&
        !engine::boxContainsWorldPoint(leftTouchArea, location))
        return;
    if (isScheduled(kTalkKey)) unschedule(kTalkKey);
    // Must be set before the call below, which reads it to restart the timer.
    isRestartSchedule = true;
    defualtTalksAnimation(0);
    // Whichever robot was touched, the count decides who answers.
    if (talkCount % 2 == 1) {
        // The count is the one after the step: a tap during the first bubble raises it to 2 and
        // the left robot talks, the next tap makes it 3 and the right one does.
        if (rightRobotTimeline) rightRobotTimeline->play(kRightTalkFirst, kRightTalkLast, false);
        schedule([this](float dt) { listenRightRobotIsTouched(dt); }, "listenRightRobotIsTouched");
    } else {
        if (leftRobotTimeline) leftRobotTimeline->play(kLeftTalkFirst, kLeftTalkLast, false);
        schedule([this](float dt) { listenLeftRobotIsTouched(dt); }, "listenLeftRobotIsTouched");
    }
}

void P1::listenRightRobotIsTouched(float) {
    // The talk frames play once; after the last one the robot returns to its idle loop.
    if (rightRobotTimeline && rightRobotTimeline->getCurrentFrame() < kRightTalkLast) return;
    unschedule("listenRightRobotIsTouched");
    if (rightRobotTimeline) rightRobotTimeline->play(0, kRightIdleLast, true);
}

void P1::listenLeftRobotIsTouched(float) {
    if (leftRobotTimeline && leftRobotTimeline->getCurrentFrame() < kLeftTalkLast) return;
    unschedule("listenLeftRobotIsTouched");
    if (leftRobotTimeline) leftRobotTimeline->play(0, kLeftIdleLast, true);
}

void P1::runShipGotoSpaceAction(float) {
    engine::Director::instance().getEventDispatcher().removeAllEventListeners();
    if (engine::Node* left = getChildByTag(kLeftRobotTag)) left->setVisible(false);
    if (engine::Node* right = getChildByTag(kRightRobotTag)) right->setVisible(false);
    // Frame 161 follows the idle loop of 0 to 40, so the poll scheduled next cannot take an
    // earlier frame for the end at 280.
    if (introTimeline) introTimeline->play(kTakeOffFirst, kTakeOffLast, false);
    schedule([this](float dt) { listenShipIsUpDone(dt); }, "listenShipIsUpDone");
    if (isEffect) PLAY_EFFECT(takeOffSound);
}

void P1::listenShipIsUpDone(float) {
    if (introTimeline && introTimeline->getCurrentFrame() < kTakeOffLast) return;
    unschedule("listenShipIsUpDone");
    engine::log("the ship going to the space");
    sceneChange();
}

// The order matters: animations can hold sprite frames and sprite frames hold textures, so each
// step may free things for the next. Page 2 is built last, so nothing it loads is swept away as
// unused.
void P1::sceneChange() {
    engine::AnimationCache::resetInstance();
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    engine::TextureCache::instance().removeUnusedTextures();
    engine::Director::instance().replaceScene(P2::createScene());
}

void P1::onKeyReleased(int keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    // If the registry yields no cover, the page stays.
    if (engine::Scene* cover = SceneRegistry::instance().createNamed(BaseContentScene::kCoverName))
        engine::Director::instance().replaceScene(
            engine::slideInFromLeft(BaseContentScene::kBackTransitionSeconds, cover));
}
