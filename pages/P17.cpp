/*
 * Links five touch areas to captions, speech bubbles and one talking robot by a common index.
 * loadRes() fills captions, bubbles and touchRects so that entry i belongs to area i;
 * onTouchBegan() finds the areas hit and showArea() starts everything for one of them. The robot's
 * steps are passed on to RobotTalk, except that the page listens to the talk itself and schedules
 * the return to the stand.
 */
#include "pages/P17.h"

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "frame/TalkHideAction.h"

namespace {

constexpr const char* kFolder = "Images/Scenes/p17/";

// One area in scene coordinates: where its caption is placed, and its touch rectangle as origin
// and size. The fourth, {739, 332, 208, 134}, covers x 739 to 947 and y 332 to 466.
struct Area {
    engine::Vec2 caption;
    engine::Rect touch;
};
// Areas 1 and 2 overlap (x 235 to 390, y 380 to 389).
constexpr Area kAreaTable[P17::kAreas] = {
    {{343, 535}, {0, 380, 480, 387}},   {{345, 337}, {235, 274, 155, 115}},
    {{560, 410}, {483, 295, 157, 108}}, {{915, 390}, {739, 332, 208, 134}},
    {{810, 140}, {667, 72, 287, 220}},
};

RobotSpec p17Robot() {
    RobotSpec robot;
    robot.timelineFile = "P17.csb";
    robot.robotNode = "bot2_03_master_con";
    robot.touchArea = "s17_touch";
    robot.standEndFrame = 120;
    robot.talkStartFrame = 121;
    robot.talkEndFrame = 241;
    robot.standRepeat = 2;
    robot.talkRepeat = 2;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 0.015;
    // The robot's own bubble is the first area's; the page adds the other four the same way.
    robot.bubblePicture = "%s17p_1_BB%s.png";
    robot.imageFolder = kFolder;
    // Position and tail must equal bubblePos and bubbleTail of P17: RobotTalk gets the first
    // bubble's values from here, while loadRes() places the other four from the members.
    robot.bubblePos = {165, 197};
    robot.bubbleYFromTop = false;
    robot.bubbleTail = 47;
    return robot;
}

ContentPageSpec p17Spec() {
    ContentPageSpec spec;
    spec.number = 17;
    spec.touchPriority = PageTouches::kSceneGraphPriority;
    spec.effects = {"Sound/blip_voice.mp3"};
    return spec;
}

// Builds a new sequence for each run, 0.5 + 3.0 + 0.7 = 4.2 s long. It ends at opacity 0, ready
// for the next fade-in.
engine::FiniteTimeAction* captionShowAction() {
    return engine::Sequence::create(
        {engine::FadeIn::create(0.5), engine::DelayTime::create(3.0), engine::FadeOut::create(0.7)});
}

}  // namespace

engine::Scene* P17::createScene() {
    return engine::createSceneWith<P17>();
}

P17* P17::create() {
    return engine::createAutoreleased<P17>();
}

P17::P17()
    : ContentPage(p17Spec()), mainMusic(kMainMusic), talkSound("Sound/blip_voice.mp3"), robot(p17Robot()) {}

// The pictures and rectangles are loaded before the listener is set up, so a touch always finds
// its tables filled. If the base class fails, nothing is loaded.
bool P17::init() {
    if (!ContentPage::init()) return false;
    robot.standCount = robot.talkCount = 0;
    loadRes();
    initGUI();
    initListener();
    startFadeIn();
    loadSound();
    return true;
}

void P17::loadRes() {
    createBGWithFile(localized("%s17p_bg%s.png", kFolder));
    // Has to come before the loop below, which takes robot.talkBubble as the bubble of area 0.
    robot.load(this, langSuffix, visibleSize.height);

    for (int i = 0; i < kAreas; ++i) {
        captionPos[i] = kAreaTable[i].caption;
        touchRects[i] = kAreaTable[i].touch;
    }
    captions.clear();
    bubbles.clear();
    for (int i = 0; i < kAreas; ++i) {
        // File names count from 1, the arrays from 0.
        int n = i + 1;
        engine::Sprite* caption =
            CREATE_SPRITE(TextObject::createWithFormat("%s17p_%d_txt%s.png", kFolder, n, langSuffix.c_str()));
        if (caption) {
            caption->setPosition(captionPos[i]);
            caption->setOpacity(0);
            addChild(caption);
        }
        // Added even when null, so that the index stays the area's number; if a missing second
        // caption were left out, the third would answer for area 2.
        captions.emplace_back(caption);

        engine::Sprite* bubble = i == 0 ? robot.talkBubble : nullptr;
        if (i > 0 && (bubble = CREATE_SPRITE(TextObject::createWithFormat("%s17p_%d_BB%s.png", kFolder, n,
                                                                          langSuffix.c_str())))) {
            float height = bubble->getContentSize().height;
            bubble->setOpacity(0);
            bubble->setScale(kTalkBubbleClosedScale);
            bubble->setPosition(bubblePos.x, bubblePos.y - bubbleTail);
            // The anchor sits on the tail, so the bubble grows from there. Position y is 197 - 47
            // = 150; a bubble 100 high gets anchor 1 - 0.47 = 0.53, which puts its top at 150 + 47
            // = 197, that is bubblePos.y, at full size. The test on height avoids a division by
            // zero.
            bubble->setAnchorPoint({0, height > 0 ? 1 - bubbleTail / height : 1});
            addChild(bubble);
        }
        bubbles.emplace_back(bubble);
    }
}

// --- the robot ---

void P17::runRobotStandAction(float dt) {
    robot.runRobotStandAction(dt);
}

void P17::listenRobotStandActPlay(float dt) {
    robot.listenRobotStandActPlay(dt);
}

void P17::runRobotTalkAction(float dt) {
    // Read before the call below, which may change the count. Repeats of the same talk do not
    // schedule the listener again.
    bool firstPlay = robot.talkCount == 0;
    robot.runRobotTalkAction(dt);
    // This page listens to the talk itself, to bring the stand loop back when it ends.
    if (firstPlay && robot.host)
        schedule([this](float t) { listenRobotTalkActPlay(t); }, RobotTalk::kTalkListenKey);
}

void P17::listenRobotTalkActPlay(float dt) {
    robot.listenRobotTalkActPlay(dt);
    // The key tells whether the talk is over: once RobotTalk's step has dropped it, the return to
    // the stand is scheduled a single time.
    if (isScheduled(RobotTalk::kTalkListenKey)) return;  // still talking
    scheduleOnce([this](float t) { runRobotStandAction(t); }, static_cast<float>(RobotTalk::kRestSeconds),
                 RobotTalk::kStandKey);
}

// --- touches ---

bool P17::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    // No break after a hit: the point (300, 385) lies in both of the first two rectangles, so
    // showArea(0) and showArea(1) both run.
    for (int i = 0; i < kAreas; ++i)
        if (touchRects[i].containsPoint(p)) showArea(i);
    return false;
}

void P17::showArea(int i) {
    if (engine::Sprite* caption = captions[i].get()) {
        // The old sequence is stopped first, or two of them would set the opacity of one caption
        // at the same time.
        if (caption->isRunning()) {
            caption->stopAllActions();
            caption->setOpacity(0);
        }
        caption->runAction(captionShowAction());
    }
    if (isEffect)
        engine::AudioEngine::instance().playEffect(GET_FULL_PATH_FILE(talkSound), false, 1.0f, 0.0f, 1.0f);
    for (int j = 0; j < kAreas; ++j) {
        engine::Sprite* bubble = bubbles[j].get();
        if (bubble && bubble->getOpacity() == 255) bubble->runAction(callTalkHideAction());
        // True once per call, so the talk starts once, and it does so even when the bubble's
        // picture is missing.
        if (j == i) {
            if (bubble) bubble->runAction(callTalkShowAction());
            // Names the bubble picture without its folder and with the language slot still open: i
            // = 2 gives "17p_3_BB%s.png".
            readAloud("17p_" + std::to_string(i + 1) + "_BB%s.png");
            runRobotTalkAction(0);
        } else if (bubble) {
            bubble->setOpacity(0);
            bubble->runAction(callTalkHideAction());
        }
    }
}
