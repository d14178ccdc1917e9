// P8, the structure of the Sun: a cut-away Sun whose layers the reader peels off with a slider
// (corona, convective zone, radiative zone, down to the core), each layer's label appearing as its
// layer goes. Tapping a label that is well visible makes the robot explain it in a speech bubble.
// The first picture of the picture panel opens large over a shadow layer (tap), and holding it
// dims it and locks both panels while the finger stays. Two text pages follow the two pictures.
//
// The robot only talks: its timeline stands still until the first explanation and plays the talk
// range twice for each one.
#pragma once

#include <array>
#include <string>

#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"
#include "frame/LargePopup.h"
#include "frame/RobotTalk.h"

namespace engine {
class MenuItem;
class Scene;
class Touch;
}  // namespace engine

class P8 : public ContentPage {
  public:
    static constexpr const char* kFolder = "Images/Scenes/p8/";
    static constexpr const char* kSheet = "Images/Scenes/p8/p8_texture.plist";
    static constexpr const char* kTalkSound = "Sound/blip_voice.mp3";
    static constexpr const char* kPopupSound = "Sound/PopupSound.mp3";
    static constexpr const char* kSliderSound = "Sound/slidebar.mp3";
    static constexpr int kSliderZOrder = 3;
    static constexpr int kPictureTag = 2001;
    static constexpr int kLabelCount = 5;
    /// Labels take taps only above this opacity.
    static constexpr uint8_t kTappableOpacity = 200;
    static constexpr engine::Vec2 kBubbleCorner{130, 450};
    static constexpr std::array<float, kLabelCount> kBubbleTails{43, 52, 45, 61, 63};

    static RobotSpec robotSpec();
    static engine::Scene* createScene();
    static P8* create();

    P8();
    bool init() override;
    const char* className() const override { return "P8"; }

    void loadRes() override;
    /// The first picture is the pop-up's menu item with its caption; the second a plain picture.
    void initVBView() override;
    /// Stands still while the large pop-up is open: the slider and the panel sync pause then.
    void update(float dt) override;
    /// The Sun's layers and labels for the slider's value.
    void onPageFrame() override { isControllSliderChange(); }

    /// Each band of slider values sets only what it lists: a jump across bands leaves the layers of
    /// the skipped bands as they were.
    void isControllSliderChange();
    /// Replaces the explanation bubble on screen by bubble `index` (0-based), growing in.
    void explainChanage(int index);
    void runRobotTalkAction(float dt) { robot.runRobotTalkAction(dt); }
    void listenRobotTalkActPlay(float dt) { robot.listenRobotTalkActPlay(dt); }

    void addShadowLayer() { largePopup.addShadowLayer(); }
    void popupShow() { largePopup.popupShow(); }
    void popupShowBefore() { largePopup.popupShowBefore(); }
    void popupShutDown() { largePopup.popupShutDown(); }
    void popupShutDownAfter() { largePopup.popupShutDownAfter(); }
    void shutdownShadowLayer() { largePopup.shutdownShadowLayer(); }
    void vbmenuCallback(engine::MenuItem* sender);
    /// A press on the first picture starts; the hold is checked by this page's own rule.
    bool checkCollisionByMenu(const engine::Vec2& p);
    /// After 0.5 s of holding: both panels stop paging and the picture dims.
    void checkLongPressed(float dt);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::Sprite* corona = nullptr;  // children of the page
    engine::Sprite* convectiveZone = nullptr;
    engine::Sprite* radiativeZone = nullptr;
    engine::Sprite* core = nullptr;
    engine::RefVector<engine::Sprite> labels;  // labels 1 to 5
    std::array<std::string, kLabelCount> bubbleNames;
    engine::Sprite* explanationBubble = nullptr;  // a child of the page once explained
    RobotTalk robot;
    LargePopup largePopup;
    std::string mainMusic, talkSound, popupSound, sliderSound;

  private:
    void loadRobot();
};
