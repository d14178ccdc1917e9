// CoverScene: the book's title screen. The ship idles on the cover's timeline (frames 0 to 40)
// under the title in the book's language; the start button plays the take-off (frames 41 to 230)
// and then opens page 1, the index button opens the index map. It carries the info and settings
// layer, and the back key quits when pressed twice within 3 s (a notice follows the first press).
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyListener.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "frame/BaseScene.h"

namespace engine {
class MenuItem;
class Node;
class Sprite;
class Timeline;
class Touch;
}  // namespace engine

class InfoLayer;

class CoverScene : public BaseScene {
  public:
    static constexpr const char* kTimelineFile = "kvob_main_en.csb";
    static constexpr int kTakeOffFirstFrame = 41, kTakeOffLastFrame = 230;
    static constexpr double kStartTransitionSeconds = 0.5, kIndexTransitionSeconds = 1.0;
    static constexpr float kBackKeyWindowSeconds = 3.0f, kHalfVolumeSeconds = 2.0f;

    /// True once the cover has opened page 1 in this run; never cleared. Page 1 waits for it.
    static bool _isGoInP1;

    /// A new scene holding one initialised cover.
    static engine::Scene* createScene();
    static CoverScene* create();

    CoverScene();
    ~CoverScene() override;
    bool init() override;
    const char* className() const override { return "CoverScene"; }

    void loadRes() override;
    /// Registers the key and touch listeners (each time the cover enters the stage).
    void initListener();
    void menuStartCallback(engine::MenuItem* sender);
    void menuIndexCallback(engine::MenuItem* sender);
    void runShipStage2Action();
    void listenShipAnimation(float dt);
    void dynamicSetBGMVolume(float dt);
    void resetIsReadyEndParam(float dt);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);
    void update(float dt) override;

    std::string clickSound;
    engine::Sprite* titleSprite = nullptr;  // nodes of the cover's tree
    engine::Sprite* indexButton = nullptr;
    InfoLayer* infoLayer = nullptr;  // a child of the cover
    bool isReadyEnd = false;
    engine::Timeline* mainTimeline = nullptr;  // run by the cover's tree
    int32_t startFrameLimit;
    engine::Node* btnStart01 = nullptr;
    engine::Node* btnStart02 = nullptr;
    engine::Node* btnStartDown = nullptr;
    bool isStartEnabled = true;
    engine::ListenerHandle<engine::TouchListener> touchListener;
    engine::ListenerHandle<engine::KeyListener> keyListener;
    float startBGMVolume;
    engine::RefPtr<engine::Scene> p1Scene;

  private:
    /// Whether the info or the settings box is open.
    bool isBoxOpen() const;
    /// Back to the idle loop with both buttons live (the start found no page 1 to open).
    void returnToIdle();
    void showStartPressed();

    engine::Node* tree_ = nullptr;  // the timeline's node tree, a child of the cover
};
