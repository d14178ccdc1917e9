/*
 * Builds the page from one table of positions and turns touches into labels, answer bubbles and
 * robot talk. loadRes fills two parallel lists, objects and labels, so one 0-based index picks
 * both an object and its label. A touch on an object goes from onTouchBegan to nameAnimation,
 * which plays a timed label or, for a card, swaps the bubbles and starts the robot talking. A
 * touch on a visible bubble goes to talkAniamtion instead, which closes it and schedules the
 * return of the stand loop. Whether a bubble counts as visible is read from its opacity.
 */
#include "pages/P7.h"

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/timeline/TimelineLoader.h"
#include "frame/AssetName.h"
#include "frame/GuideHook.h"
#include "frame/TalkHideAction.h"

namespace {

constexpr int kPageNumber = 7;
constexpr const char* kRobotFile = "P7.csb";
// A label runs for 0.5 + 3 + 1 = 4.5 seconds in all; another tap on its object starts that over.
constexpr double kLabelFadeInSeconds = 0.5, kLabelShowSeconds = 3.0, kLabelFadeOutSeconds = 1.0;
constexpr double kBubbleVanishSeconds = 0.3;

struct ObjectPlace {
    engine::Vec2 object;
    engine::Vec2 label;
};

// Row n - 1 places the pictures numbered n, so the rows must keep the asset order. The last two
// leave the label position empty because loadRes hangs the bubbles from kBubbleCorner instead. A
// table with too few rows would still compile.
constexpr ObjectPlace kPlaces[P7::kObjectCount] = {
    {{120, 410}, {120, 390}}, {{195, 438}, {192, 468}}, {{270, 465}, {280, 430}}, {{355, 480}, {357, 512}},
    {{475, 515}, {480, 440}}, {{650, 570}, {650, 633}}, {{780, 610}, {810, 565}}, {{893, 640}, {893, 685}},
    {{280, 283}, {}},         {{745, 425}, {}},
};
// Both bubbles hang by their top-right corner from here and grow from a point on their right edge.
constexpr engine::Vec2 kBubbleCorner{869, 423};
constexpr float kBubbleTail = 72;

ContentPageSpec p7Spec() {
    ContentPageSpec spec;
    spec.number = kPageNumber;
    spec.touchPriority = PageTouches::kSceneGraphPriority;
    spec.textPages = {"%sHB_7%s.png"};
    spec.sheets = {P7::kSheet};
    spec.effects = {P7::kTalkSound};
    return spec;
}

}  // namespace

RobotSpec P7::robotSpec() {
    RobotSpec robot;
    robot.timelineFile = kRobotFile;
    robot.robotNode = "bot2_03_master_con";
    robot.touchArea = "s7_touch";
    // The stand range ends at frame 120 and the talk range runs from 121 to 240, so the two share
    // no frame.
    robot.standEndFrame = 120;
    robot.talkStartFrame = 121;
    robot.talkEndFrame = 240;
    robot.standRepeat = 2;
    robot.talkRepeat = 1;
    robot.talkVariant = RobotSpec::TalkVariant::Direct;
    return robot;
}

engine::Scene* P7::createScene() {
    return engine::createSceneWith<P7>();
}

P7* P7::create() {
    return engine::createAutoreleased<P7>();
}

P7::P7() : ContentPage(p7Spec()), robot(robotSpec()), mainMusic(kMainMusic), talkSound(kTalkSound) {}

bool P7::init() {
    if (!ContentPage::init()) return false;
    // The counters are cleared before loadRes, because loadRes already starts the stand loop
    // through loadRobot.
    robot.standCount = robot.talkCount = 0;
    loadRes();
    initGUI();
    initHBView();
    initListener();
    startFadeIn();
    loadSound();
    scheduleUpdate();
    runGuideHook(this, [this] { setGuideLayer(); });
    return true;
}

void P7::loadRobot() {
    // The robot has no bubble of its own here: the cards' bubbles are labels 9 and 10.
    engine::Node* tree = engine::TimelineLoader::loadNodeTree(kRobotFile);
    if (!tree) return;
    addChild(tree, 0);
    robot.robotTouchArea = tree->getChildByName(robot.spec.touchArea);
    if (robot.robotTouchArea) robot.robotTouchArea->setVisible(false);
    engine::Node* robotNode = tree->getChildByName(robot.spec.robotNode);
    engine::Timeline* timeline = engine::TimelineLoader::loadTimeline(kRobotFile);
    if (!robotNode || !timeline) {
        engine::logWarning("robot: %s has no node %s", kRobotFile, robot.spec.robotNode);
        return;
    }
    // The robot gets its host and timeline before the first stand cycle starts, and only when both
    // the node and the timeline were found.
    robot.host = this;
    robot.robotTimeline = timeline;
    robotNode->runAction(timeline);
    runRobotStandAction(0);
}

void P7::loadRes() {
    for (const std::string& sheet : spec().sheets) addSpriteSheet(sheet);
    createBGWithFile(localized("%sp7_0_bg%s.png", kFolder));
    loadRobot();
    for (int n = 1; n <= kObjectCount; ++n) {
        const ObjectPlace& place = kPlaces[n - 1];
        // Numbers 9 and 10 are the cards: their pictures carry the language suffix, while object 1
        // is plain "p7_1.png" in every language.
        bool isCard = n > kLabelledObjects;
        std::string objectName =
            isCard ? TextObject::createWithFormat("p7_%d%s.png", n, langSuffix.c_str())->str()
                   : TextObject::createWithFormat("p7_%d.png", n)->str();
        engine::Sprite* object = engine::Sprite::createWithSpriteFrameName(objectName);
        if (!object) object = engine::Sprite::create();  // keeps the lists in step with the table
        object->setPosition(place.object);
        addChild(object, 0);
        objects.pushBack(object);

        engine::Sprite* label = engine::Sprite::createWithSpriteFrameName(
            TextObject::createWithFormat("p7_%d_txt%s.png", n, langSuffix.c_str())->str());
        if (!label) label = engine::Sprite::create();
        if (isCard) {
            float height = label->getContentSize().height;
            label->setPosition(kBubbleCorner.x, kBubbleCorner.y - kBubbleTail);
            // The anchor lies kBubbleTail below the top edge. For a bubble 240 high it is 1 - 72 /
            // 240 = 0.7; placed at y = 423 - 72 = 351, the bubble's top is at 351 + 0.3 * 240 =
            // 423, the corner's height. A height of zero would divide by zero, so the top edge is
            // used then.
            label->setAnchorPoint({1, height > 0 ? 1 - kBubbleTail / height : 1});
            label->setScale(kTalkBubbleClosedScale);
        } else {
            label->setPosition(place.label);
        }
        // Zero opacity hides the label and also keeps onTouchBegan from taking an unopened bubble
        // as a target.
        label->setOpacity(0);
        addChild(label, kLabelZOrder);
        labels.pushBack(label);
    }
}

void P7::setGuideLayer() {
    guideLayer = showGuideLayer(this, kPageNumber, langSuffix);
}

bool P7::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    // The first hit in list order wins, so where two objects overlap the lower number answers, and
    // an object under an open bubble is still reached before the bubble.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (engine::boxContainsWorldPoint(objects[i], p)) {
            nameAnimation(static_cast<int>(i));
            return true;
        }
    }
    for (size_t i = kLabelledObjects; i < labels.size(); ++i) {
        engine::Sprite* bubble = labels[i];
        if (engine::boxContainsWorldPoint(bubble, p) && bubble->getOpacity() != 0) {
            tappedBubble = bubble;
            talkAniamtion();
            return true;
        }
    }
    return false;
}

void P7::nameAnimation(int index) {
    if (index < 0 || index >= static_cast<int>(labels.size())) return;
    engine::Sprite* label = labels[static_cast<size_t>(index)];
    if (index < kLabelledObjects) {
        // Stopping the earlier sequence keeps its fade-out from cutting into the new showing.
        label->stopAllActions();
        label->setOpacity(0);
        label->runAction(engine::Sequence::create({engine::FadeIn::create(kLabelFadeInSeconds),
                                                   engine::DelayTime::create(kLabelShowSeconds),
                                                   engine::FadeOut::create(kLabelFadeOutSeconds)}));
        return;
    }
    // One bubble at a time: the other one vanishes at once and shrinks away.
    size_t other = index == kLabelledObjects ? kLabelledObjects + 1 : kLabelledObjects;
    engine::Sprite* otherBubble = other < labels.size() ? labels[other] : nullptr;
    label->stopAllActions();
    if (otherBubble) {
        // A show action still running on the other bubble would work against the shrinking, so it
        // is stopped first.
        otherBubble->stopAllActions();
        otherBubble->runAction(engine::Sequence::create(
            {engine::CallFunc::create([otherBubble] { otherBubble->setOpacity(0); }),
             engine::Spawn::create(
                 {engine::FadeOut::create(kBubbleVanishSeconds),
                  engine::ScaleTo::create(kBubbleVanishSeconds, kTalkBubbleClosedScale)})}));
    }
    label->runAction(callTalkShowAction());
    // Index 8 gives "p7_9_txt%s.png", the name of the bubble's own picture with the language still
    // open.
    readAloud("p7_" + std::to_string(index + 1) + "_txt%s.png");
    runRobotTalkAction(0);
    if (isEffect) PLAY_EFFECT(talkSound);
}

void P7::talkAniamtion() {
    if (!tappedBubble) return;
    tappedBubble->runAction(callTalkHideAction());
    // The bubble's number is found by comparing pointers: a match at index 9 stops the reading of
    // "p7_10_txt%s.png".
    for (size_t i = kLabelledObjects; i < labels.size(); ++i)
        if (labels[i] == tappedBubble) stopReadingAloud("p7_" + std::to_string(i + 1) + "_txt%s.png");
    engine::log("schedule check talk");
    robot.talkCount = 0;
    // A talk may have cut a stand cycle short; the loop starts a fresh cycle when it comes back.
    robot.standCount = 0;
    scheduleOnce([this](float dt) { runRobotStandAction(dt); }, static_cast<float>(kRobotRestSeconds),
                 RobotTalk::kStandKey);
}
