// P7, the labelled objects page: eight objects along a rising line, each showing its label for a
// few seconds when tapped, and two question cards that make the robot talk, each with its own
// answer bubble (labels 9 and 10), one bubble at a time. The robot idles in its stand loop and
// talks only when a card is tapped; its own touch area is not used. One text page, no picture
// panel.
#pragma once

#include <string>

#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"
#include "frame/RobotTalk.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine
class GuideLayer;

class P7 : public ContentPage {
  public:
    static constexpr const char* kFolder = "Images/Scenes/p7/";
    static constexpr const char* kSheet = "Images/Scenes/p7/p7_texture.plist";
    static constexpr const char* kTalkSound = "Sound/blip_voice.mp3";
    static constexpr int kObjectCount = 10;
    static constexpr int kLabelledObjects = 8;  // the rest are the robot's cards
    static constexpr int kLabelZOrder = 2;
    static constexpr double kRobotRestSeconds = 10.0;

    static RobotSpec robotSpec();
    static engine::Scene* createScene();
    static P7* create();

    P7();
    bool init() override;
    const char* className() const override { return "P7"; }

    void loadRes() override;
    void setGuideLayer();
    /// Objects first, then a bubble still on screen; claims what it hits.
    bool onTouchBegan(engine::Touch* touch) override;

    /// Shows the label of object `index` (0-based), or the card's bubble in place of the other
    /// one, with the robot talking.
    void nameAnimation(int index);
    /// Closes `tappedBubble` and brings the stand loop back 10 s later.
    void talkAniamtion();

    void runRobotStandAction(float dt) { robot.runRobotStandAction(dt); }
    void listenRobotStandActPlay(float dt) { robot.listenRobotStandActPlay(dt); }
    void runRobotTalkAction(float dt) { robot.runRobotTalkAction(dt); }
    void listenRobotTalkActPlay(float dt) { robot.listenRobotTalkActPlay(dt); }

    engine::RefVector<engine::Sprite> objects;  // children of the page, in order 1 to 10
    engine::RefVector<engine::Sprite> labels;   // likewise; 9 and 10 are the bubbles
    engine::Sprite* tappedBubble = nullptr;
    RobotTalk robot;
    std::string mainMusic, talkSound;
    GuideLayer* guideLayer = nullptr;  // a child of the page once shown

  private:
    void loadRobot();
};
