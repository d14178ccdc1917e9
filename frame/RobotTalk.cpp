/*
 * Plays a robot's timeline in two alternating loops, stand and talk, and opens and closes its
 * speech bubble. Each loop has a run method that plays a frame range once and a listener,
 * scheduled on the host page, that counts finished runs and asks for the next. The first run of
 * one loop removes the other's callbacks, so the two do not fight over the timeline. load must
 * come first; a touch then opens the bubble and starts the talk, or closes it and schedules the
 * stand loop again.
 */
#include "frame/RobotTalk.h"

#include "app/ResourceHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/timeline/TimelineLoader.h"
#include "frame/AssetName.h"
#include "frame/ContentPage.h"
#include "frame/TalkHideAction.h"

RobotTalk::RobotTalk(const RobotSpec& robotSpec)
    : spec(robotSpec),
      standEndFrame(robotSpec.standEndFrame),
      talkStartFrame(robotSpec.talkStartFrame),
      talkEndFrame(robotSpec.talkEndFrame),
      standRepeat(robotSpec.standRepeat),
      talkRepeat(robotSpec.talkRepeat) {}

// Returns whether the robot can be animated. On failure host stays null, which turns the run and
// listen methods into no-ops, but the bubble is still created and can open and close.
bool RobotTalk::load(engine::Node* page, const std::string& langSuffix, float visibleHeight) {
    host = page;
    // On a page that is not a ContentPage reader is null, and the bubble opens without being read
    // aloud.
    reader = dynamic_cast<ContentPage*>(page);
    // A y given from the top is turned round: 100 with a visible height of 640 becomes 540.
    bubblePos = {spec.bubblePos.x, spec.bubbleYFromTop ? visibleHeight - spec.bubblePos.y : spec.bubblePos.y};
    standCount = talkCount = 0;

    engine::Node* tree = engine::TimelineLoader::loadNodeTree(spec.timelineFile);
    engine::Node* robot = tree ? tree->getChildByName(spec.robotNode) : nullptr;
    // A file that gave no tree gives no timeline either: one log line for it is enough.
    engine::Timeline* timeline = tree ? engine::TimelineLoader::loadTimeline(spec.timelineFile) : nullptr;
    robotTree = tree;
    if (tree) page->addChild(tree);
    if (!robot || !timeline) {
        if (tree) engine::logWarning("robot: %s has no node %s", spec.timelineFile, spec.robotNode);
        host = nullptr;
    } else {
        robotTimeline = timeline;
        robot->runAction(timeline);
        runRobotStandAction(0);
    }
    robotTouchArea = tree ? tree->getChildByName(spec.touchArea) : nullptr;
    // The area is hidden from view, but its box is still what isRobotTouched tests.
    if (robotTouchArea) robotTouchArea->setVisible(false);

    talkBubble =
        spec.bubbleFromSheet
            ? engine::Sprite::createWithSpriteFrameName(formatAssetName(spec.bubblePicture, {langSuffix}))
            : CREATE_SPRITE(
                  TextObject::create(formatAssetName(spec.bubblePicture, {spec.imageFolder, langSuffix})));
    if (talkBubble) {
        // Zero opacity is also the closed state that isBubbleHidden looks for, so the first touch
        // on the robot can open the bubble.
        talkBubble->setOpacity(0);
        if (spec.bubbleGrows) {
            float height = talkBubble->getContentSize().height;
            talkBubble->setScale(kTalkBubbleClosedScale);
            talkBubble->setPosition(bubblePos.x, bubblePos.y - spec.bubbleTail);
            // The anchor sits at the tail so that scaling spreads from there. With a height of 200
            // and a tail of 20 the anchor is 0.9 and the position 20 lower, which puts the
            // full-size bubble's top at bubblePos.y again. A zero height would divide by zero,
            // hence the fallback to 1.
            talkBubble->setAnchorPoint({0, height > 0 ? 1 - spec.bubbleTail / height : 1});
        } else {
            talkBubble->setPosition(bubblePos);
            talkBubble->setAnchorPoint({0, 1});
        }
        page->addChild(talkBubble);
    }
    return host != nullptr;
}

void RobotTalk::runRobotStandAction(float) {
    if (!host) return;
    if (spec.logsRuns) engine::log("run stand animation [%d]", standCount);
    robotTimeline->play(0, standEndFrame, false);
    // Repeats within a round only replay the frames; the callbacks are exchanged on the first run.
    if (standCount != 0) return;
    host->schedule([this](float dt) { listenRobotStandActPlay(dt); }, kStandListenKey);
    // A talk cut short may leave its count above zero, and the next talk would then return before
    // scheduling its listener.
    if (spec.talkVariant == RobotSpec::TalkVariant::FinishStandFirst) talkCount = 0;
    host->unschedule(kTalkKey);
    host->unschedule(kTalkListenKey);
}

void RobotTalk::listenRobotStandActPlay(float) {
    if (!host || robotTimeline->getCurrentFrame() < standEndFrame) return;
    ++standCount;
    // With standRepeat 3, the counts 1 and 2 replay the stand and the count 3 ends the round.
    if (standCount < standRepeat) {
        runRobotStandAction(0);
        return;
    }
    // Back at zero, the run after the rest counts as a first run and schedules the listener anew.
    standCount = 0;
    host->unschedule(kStandListenKey);
    host->scheduleOnce([this](float dt) { runRobotStandAction(dt); }, static_cast<float>(kRestSeconds),
                       kStandKey);
}

// Direct jumps straight to the talk frames. Otherwise a robot caught mid-stand first plays on to
// standEndFrame at kQuickStandSpeed, and the talk begins after spec.talkDelay; at frame 0 there is
// nothing to finish and the talk starts at once.
void RobotTalk::runRobotTalkAction(float) {
    if (!host) return;
    if (spec.logsRuns) engine::log("run talk animation [%d]", talkCount);
    if (spec.talkVariant == RobotSpec::TalkVariant::Direct) {
        robotTimeline->play(talkStartFrame, talkEndFrame, false);
    } else {
        int frame = robotTimeline->getCurrentFrame();
        if (frame > 0) {
            engine::Timeline* timeline = robotTimeline.get();
            host->runAction(engine::Sequence::create(
                {engine::CallFunc::create([this, timeline, frame] {
                     timeline->setSpeed(kQuickStandSpeed);
                     timeline->play(frame, standEndFrame, false);
                 }),
                 engine::DelayTime::create(spec.talkDelay), engine::CallFunc::create([this, timeline] {
                     if (spec.logsCurrentFrame)
                         engine::log("current frame: [%d]", timeline->getCurrentFrame());
                     // Normal speed has to return before the talk plays, or the talk would run at
                     // the quick stand's speed.
                     timeline->setSpeed(1.0f);
                     timeline->play(talkStartFrame, talkEndFrame, false);
                 })}));
        } else if (frame == 0) {
            robotTimeline->play(talkStartFrame, talkEndFrame, false);
        }
    }
    if (talkCount != 0) return;
    host->schedule([this](float dt) { listenRobotTalkActPlay(dt); }, kTalkListenKey);
    if (spec.talkVariant == RobotSpec::TalkVariant::FinishStandFirst) standCount = 0;
    // This also cancels a stand run waiting out its rest, which would otherwise break into the
    // talk.
    host->unschedule(kStandKey);
    host->unschedule(kStandListenKey);
}

void RobotTalk::listenRobotTalkActPlay(float) {
    if (!host || robotTimeline->getCurrentFrame() < talkEndFrame) return;
    ++talkCount;
    if (talkCount < talkRepeat) {
        runRobotTalkAction(0);
        return;
    }
    // The stand loop is not restarted here; closeBubble does that.
    talkCount = 0;
    host->unschedule(kTalkListenKey);
}

bool RobotTalk::isRobotTouched(const engine::Vec2& p) const {
    if (!robotTouchArea || !robotTouchArea->getParent()) return false;
    return robotTouchArea->getBoundingBox().containsPoint(robotTouchArea->getParent()->convertToNodeSpace(p));
}

bool RobotTalk::isBubbleTouched(const engine::Vec2& p) const {
    return talkBubble && talkBubble->getBoundingBox().containsPoint(p);
}

bool RobotTalk::isBubbleHidden() const {
    return talkBubble && talkBubble->getOpacity() == 0;
}

// While the opacity lies between 0 and 255 the bubble counts as neither hidden nor shown, so a
// touch on a fading bubble does not close it.
bool RobotTalk::isBubbleShown() const {
    return talkBubble && talkBubble->getOpacity() == 255;
}

void RobotTalk::openBubble(bool effects, const std::string& talkSound) {
    if (!talkBubble) return;
    // A show or hide still under way is stopped first, or both would change the bubble at the same
    // time.
    talkBubble->stopAllActions();
    talkBubble->runAction(callTalkShowAction());
    if (effects) PLAY_EFFECT(talkSound);
    if (reader) reader->readAloud(spec.bubblePicture);
}

void RobotTalk::closeBubble() {
    // The name must be the one openBubble passed to readAloud, the unformatted picture pattern.
    if (reader) reader->stopReadingAloud(spec.bubblePicture);
    if (talkBubble) {
        talkBubble->stopAllActions();
        talkBubble->runAction(callTalkHideAction());
    }
    if (host)
        host->scheduleOnce([this](float dt) { runRobotStandAction(dt); }, static_cast<float>(kRestSeconds),
                           kStandKey);
}

bool RobotTalk::closesBubble(const engine::Vec2& p) const {
    // A negative closeFromFrame means the talk's start: with talkStartFrame 120, touching the
    // robot at frame 90 does not close the bubble, at frame 120 it does.
    int from = spec.closeFromFrame >= 0 ? spec.closeFromFrame : talkStartFrame;
    return (isBubbleShown() && isBubbleTouched(p)) || (currentFrame() >= from && isRobotTouched(p));
}

bool RobotTalk::handleTouch(const engine::Vec2& p, bool effects, const std::string& talkSound) {
    // Opening is tested first because after a close the timeline may still stand in the talk
    // frames, where closesBubble would also accept a touch on the robot.
    if (isRobotTouched(p) && isBubbleHidden()) {
        openBubble(effects, talkSound);
        runRobotTalkAction(0);
        return true;
    }
    if (closesBubble(p)) {
        closeBubble();
        return true;
    }
    return false;
}
