// P1, the opening film: the ship lands, two robots stand beside it and take turns in six speech
// bubbles (a tap on either robot hurries the talk), then the robots go, the ship takes off and the
// book moves on to page 2 by itself. No panels, no navigation bar. Nothing starts, and no touch is
// claimed, until the cover's start has been pressed in this run (CoverScene::_isGoInP1).
//
// Stages: waiting -> landing (intro 41..160) -> talking (bubbles every 6 s, touches live) ->
// closing (1 s) -> take-off (intro 161..280) -> page 2, without transition.
#pragma once

#include <string>

#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "frame/BaseScene.h"
#include "frame/PageTouches.h"

namespace engine {
class Node;
class Scene;
class Timeline;
class Touch;
}  // namespace engine

class Narrator;

class P1 : public BaseScene, public PageTouches {
  public:
    static constexpr const char* kIntroFile = "intro.csb";
    static constexpr const char* kLeftRobotFile = "start_bot1.csb";
    static constexpr const char* kRightRobotFile = "start_bot2.csb";
    static constexpr const char* kClosingPicture = "Images/Scenes/p1/p1_bg_1.png";
    static constexpr const char* kTalkSheet = "Images/Scenes/p1/p1_talks_texture.plist";
    static constexpr int kLeftRobotTag = 9000, kRightRobotTag = 9001;
    static constexpr int kLeftTouchAreaTag = 363;
    static constexpr const char* kRightTouchAreaName = "s0_bot2_touch";
    static constexpr int kClosingZOrder = 2;
    static constexpr int kTouchPriority = -2;
    static constexpr const char* kTalkKey = "defualtTalksAnimation";

    // Frames of the three timelines.
    static constexpr int kIntroWaitFrame = 41;
    static constexpr int kLandingFirst = 41, kLandingLast = 160;
    static constexpr int kIdleFirst = 0, kIdleLast = 40;
    static constexpr int kTakeOffFirst = 161, kTakeOffLast = 280;
    static constexpr int kLeftIdleLast = 100, kLeftTalkFirst = 101, kLeftTalkLast = 230;
    static constexpr int kRightIdleLast = 110, kRightTalkFirst = 111, kRightTalkLast = 220;

    static engine::Scene* createScene();
    static P1* create();

    P1();
    bool init() override;
    const char* className() const override { return "P1"; }
    void onEnterTransitionDidFinish() override;

    void loadRes() override;
    void loadSound();
    /// The six bubbles, each growing out of its tail point.
    void setTalkSpriteArrary();
    /// The page's touch listener (priority -2), registered when the talk begins.
    void initListener() { listenForTouches(this, kTouchPriority); }

    /// Waits for the cover's start and the layer at full opacity, then lands the ship 1 s later.
    void update(float dt) override;
    void runShipDownAction(float dt);
    void listenShipIsDownDone(float dt);
    /// One step of the talk: the next bubble, or the closing once all six have been shown.
    void defualtTalksAnimation(float dt);
    void runShipGotoSpaceAction(float dt);
    void listenShipIsUpDone(float dt);
    void listenLeftRobotIsTouched(float dt);
    void listenRightRobotIsTouched(float dt);
    /// Leaves for page 2, without transition, after dropping what nothing uses any more.
    void sceneChange();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    /// Would return to the cover like the content pages' back key; the page registers no key
    /// listener, so the back key does nothing on page 1.
    void onKeyReleased(int keyCode);

    std::string landingSound, takeOffSound, musicPath;
    int talkCount = 0;
    Narrator* narrator = nullptr;  // a child: reads each bubble with "Read to me" on
    int talkTotal = 6;
    engine::RefVector<engine::Sprite> talkSprites;
    bool isRestartSchedule = false;
    float talkInterval = 6.0f;

    engine::Node* introNode = nullptr;  // children of the page (the timelines run on them)
    engine::Timeline* introTimeline = nullptr;
    engine::Node* leftRobot = nullptr;
    engine::Timeline* leftRobotTimeline = nullptr;
    engine::Node* rightRobot = nullptr;
    engine::Timeline* rightRobotTimeline = nullptr;
    engine::Node* leftTouchArea = nullptr;
    engine::Node* rightTouchArea = nullptr;
    engine::Sprite* closingSprite = nullptr;
};
