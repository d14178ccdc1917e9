// P17, the captioned picture page: a full-screen picture with five touch areas and a talking robot
// (no panels). Touching an area fades in its caption for a few seconds, opens the robot's speech
// bubble for it (closing any other) and makes the robot talk; areas 1 and 2 overlap, and a touch
// there acts for both in turn. After a talk the robot goes back to its stand loop 10 s later by
// itself; the bubbles stay until another area is touched.
#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"
#include "frame/RobotTalk.h"

namespace engine {
class Node;
class Scene;
class Timeline;
}  // namespace engine

class P17 : public ContentPage {
  public:
    static constexpr int kAreas = 5;

    static engine::Scene* createScene();
    static P17* create();

    P17();
    bool init() override;
    const char* className() const override { return "P17"; }

    void loadRes() override;

    // The robot loop (finish the stand first, talkDelay 0.015 s); the end of a talk also brings
    // the stand loop back 10 s later.
    void runRobotStandAction(float dt);
    void listenRobotStandActPlay(float dt);
    void runRobotTalkAction(float dt);
    void listenRobotTalkActPlay(float dt);

    /// Each area whose rectangle holds the point, in order: its caption, the talk sound, its bubble.
    bool onTouchBegan(engine::Touch* touch) override;
    /// Area i (0 to 4) was touched.
    void showArea(int i);

    engine::Timeline* robotTimeline() const { return robot.robotTimeline.get(); }
    engine::Node* robotTouchArea() const { return robot.robotTouchArea; }

    std::string mainMusic, talkSound;
    engine::Vec2 captionPos[kAreas];
    engine::Rect touchRects[kAreas];
    /// By area; a picture that is missing stays null.
    std::vector<engine::RefPtr<engine::Sprite>> captions;
    std::vector<engine::RefPtr<engine::Sprite>> bubbles;
    engine::Vec2 bubblePos{165, 197};
    float bubbleTail = 47;
    /// The robot's timeline, ranges (stand 0 to 120, talk 121 to 241, two plays each) and counters.
    RobotTalk robot;
};
