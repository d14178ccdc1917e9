// P27, the ending. Two robots take turns in four speech bubbles, one every five seconds or at once
// when the reader touches a robot; then they fly off, the ship flies in and the credit roll plays
// in a loop. From frame 66 of the ending on the buttons are live: a blinking home button back to
// the cover (a tiled fade), two levers that speed the roll up or slow it down while held, and the
// buttons for the maker's other apps, the maker's social page, a contact mail (these three behind
// the parental gate: LinkOut) and the picture credits panel. The page has its own music and its own controls
// instead of the navigation bar.
#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/KeyListener.h"
#include "engine/input/ListenerHandle.h"
#include "engine/render/Sprite.h"
#include "engine/timeline/Button.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "frame/BaseScene.h"
#include "frame/PageTouches.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

class Narrator;

class P27 : public BaseScene, public engine::ScrollViewDelegate, public PageTouches {
  public:
    static constexpr const char* kSheet = "Images/Scenes/p27/p27_texture.plist";
    static constexpr const char* kFolder = "Images/Scenes/p27/";
    static constexpr const char* kEndingFile = "kvob_ending.csb";
    static constexpr const char* kLeftRobotFile = "ending_bot1.csb";
    static constexpr const char* kRightRobotFile = "ending_bot2.csb";
    static constexpr int kMusicMarker = 3;
    static constexpr double kHomeTransitionSeconds = 1.0, kBackTransitionSeconds = 0.5;
    static constexpr float kTalkSeconds = 5.0f, kFirstTalkDelay = 1.0f, kShipDelay = 2.0f,
                           kCreditPause = 0.8f;
    /// The contact mail's texts by edition.
    static const char* mailSubjectFor(const std::string& suffix);
    static const char* mailBodyFor(const std::string& suffix);

    static engine::Scene* createScene();
    static P27* create();

    P27();
    ~P27() override;
    bool init() override;
    const char* className() const override { return "P27"; }

    void loadRes() override;
    void loadCSB();
    void showCreditRollOfTheEdition(engine::Node* tree);
    void initTalks();
    void createImagesCreditLayer();
    /// The page's touch listener (scene-graph priority) and its key listener.
    void initlistener();
    void loadSound();

    void runTalksAction(float dt);
    void listenLeftRobotIsTouched(float dt);
    void listenRightRobotIsTouched(float dt);
    void runShipGoInAction(float dt);
    void listenerShipGoInAction(float dt);
    void playCreditAnimation(float dt);
    void listenCreditAnimationIsPlaying(float dt);

    void doCreditAnimationSpeedUp();
    void doCreditAnimationSpeedDown();
    void doCreditAnimationSpeedNormal();
    void btnControlCreditSpeedCallback(engine::Button* sender, engine::Button::TouchEventType type);
    void doMoreApps(float dt);
    void doFacebook(float dt);
    void doContactMe(float dt);
    void doImageCredit(float dt);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(int keyCode);

    std::string musicPath;
    std::string buttonSoundPath;
    std::vector<engine::RefPtr<engine::Sprite>> talks;  // children of the page; null for a missing picture
    int talkIndex = 0;
    Narrator* narrator = nullptr;  // a child: reads each bubble with "Read to me" on
    int talkCount = 4;
    engine::Vec2 leftTalkPoint, rightTalkPoint;
    float leftTailOffset, rightTailOffset;
    engine::Timeline* endingTimeline = nullptr;  // run by the ending's tree
    engine::Timeline* leftRobotTimeline = nullptr;
    engine::Timeline* rightRobotTimeline = nullptr;
    engine::Node* controlNode = nullptr;  // nodes of the ending's tree
    engine::Node* leftRobotTouchArea = nullptr;
    engine::Node* rightRobotTouchArea = nullptr;
    engine::Node* homeButtons[3] = {};  // default01, default02, down
    bool isTalksRunning = true;
    bool isTalkRestart = false;
    bool isButtonsLive = false;
    int leftStandEnd = 180, leftTalkStart = 181, leftTalkEnd = 360, leftFlyStart = 361, leftFlyEnd = 432;
    int rightStandEnd = 200, rightTalkStart = 201, rightTalkEnd = 400, rightFlyStart = 401, rightFlyEnd = 471;
    int shipInStartFrame = 1, creditStartFrame = 67, endingEndFrame = 430;
    int leftRobotTag = 70001, rightRobotTag = 70002;
    std::string leftLeverName = "end_btn_lever_l", rightLeverName = "end_btn_lever_r";
    std::string controlNodeName = "ending_cont";
    float buttonDelay = 1.0f;
    engine::Node* creditPanel = nullptr;  // a child of the page

  private:
    /// A robot's tree and its timeline, paused at frame 0 and then looping its stand range.
    engine::Timeline* loadRobot(const char* file, int tag, const char* touchAreaName, int standEnd,
                                engine::Node** touchArea);
    /// One of the four buttons: logs, sounds and runs its action after the button delay.
    void onMenuButton(engine::Button::TouchEventType type, const char* line, void (P27::*action)(float),
                      const char* key);
    bool isOnHomeButton(const engine::Vec2& location) const;
    bool isOnRobot(const engine::Vec2& location) const;
    void goHome();
    void playButtonSound();

    std::string sheetPath_;  // as added, for its removal
    bool isShipArrived_ = false;
    bool isLeaving_ = false;
    engine::ListenerHandle<engine::KeyListener> keyListener_;
};
