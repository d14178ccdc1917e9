// IndexScene: the book's table of contents, a map of the solar system wider than the screen. The
// reader drags it sideways and taps its stops: a ship flies to the stop and then opens its page
// (or the cover); the three group stops open a sub-menu of page buttons instead. On opening, the
// ship flies to the stop of the page read last ("isPageIndex"). The map stops the music.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/RefVector.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyListener.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "frame/BaseScene.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
class Timeline;
class Touch;
}  // namespace engine

class IndexScene : public BaseScene {
  public:
    // Stop tags besides the pages: the cover and the three page groups.
    static constexpr int kCoverTag = 0, kGroupFirst = 1000, kGroupMiddle = 1001, kGroupLast = 1002;
    static constexpr int kMapMenuTag = 1313, kShipTag = 30, kShipTimelineTag = 16;
    /// The map moves this far per move event.
    static constexpr float kDragStep = 13;
    /// The screen width the drag limits are measured against.
    static constexpr float kDragScreenWidth = 1024;
    static constexpr double kFlightSeconds = 2.0, kArrivalPauseSeconds = 1.0, kOpenTransitionSeconds = 0.5,
                            kBackTransitionSeconds = 1.0;
    static constexpr const char* kFolder = "Images/IndexImage/";
    static constexpr const char* kShipFile = "KVOB_ship.csb";
    static constexpr const char* kShipSound = "Sound/index_ship.mp3";

    /// One stop of the map.
    struct Stop {
        int tag;
        engine::Vec2 position;  // on the map
        engine::Size size;      // of the touch area (zero for the two light pictures)
        int twinkle;            // -1 for the cover and the last page
        int submenu;            // 1 to 3 for the groups, else 0
    };
    /// The stops in menu order.
    static const std::vector<Stop>& stops();
    /// The stop of a tag (28, the cover's record, is the cover stop); nothing for other tags.
    static std::optional<Stop> stopForTag(int tag);

    static engine::Scene* createScene();
    static IndexScene* create();

    IndexScene();
    bool init() override;
    const char* className() const override { return "IndexScene"; }

    void initListener();
    void loadSound();
    void loadRes() override;
    void initTwinkles();
    void submenuSetting();
    void getPageIndexFromUserDefault();
    void setShipByTag(int tag);
    void menuIndexCallback(engine::MenuItem* sender);
    void sceneChange(engine::MenuItem* sender);
    void lunchSceneByTag(int tag);
    /// 0 hides all three sub-menus; 1, 2 or 3 shows that one.
    void submenuControll(int which);
    void twinkleAnimation(int index);
    void doFlyActionWithSpaceship(engine::Vec2 point);
    void flyActonDone();

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);

    int shipEndFrame;
    engine::Sprite* mapBg = nullptr;  // a child of the scene; the stops, twinkles and sub-menus are its
    engine::Sprite* startLight = nullptr;
    engine::Sprite* endLight = nullptr;
    engine::Timeline* shipTimeline = nullptr;  // run by the ship's tree
    engine::Node* ship = nullptr;
    int targetTag = 0;
    bool isFlying = false;
    bool isLaunch = false;
    bool isSubmenuOpen = false;
    engine::RefVector<engine::Sprite> twinkles;
    engine::Menu* mapMenu = nullptr;
    engine::Sprite* submenuBoxes[3] = {nullptr, nullptr, nullptr};
    engine::Menu* submenus[3] = {nullptr, nullptr, nullptr};

  private:
    /// Stops every twinkle on stage and clears it.
    void stopTwinkles();

    engine::ListenerHandle<engine::TouchListener> touchListener_;
    engine::ListenerHandle<engine::KeyListener> keyListener_;
};
