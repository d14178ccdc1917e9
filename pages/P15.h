// P15, the planet page with a picture pop-up: the planet pages' frame (PlanetPage) with a robot
// that finishes its stand before it talks, the word pop-up on the second picture, and the first
// picture as a touchable item: a tap opens it large over a shadow layer, a hold dims it and locks
// the picture panel (LargePopup).
#pragma once

#include "frame/LargePopup.h"
#include "frame/PlanetPage.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

class P15 : public PlanetPage {
  public:
    static constexpr const char* kPopupSound = "Sound/PopupSound.mp3";

    static engine::Scene* createScene();
    static P15* create();
    static PlanetPageSpec pageSpec();

    P15();
    const char* className() const override { return "P15"; }

    /// The first picture is the pop-up's menu item, with its caption; the second a plain picture.
    void initVBView() override;
    /// The page's touches (priority -1) also move and end the pop-up's press.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override { largePopup.onTouchMoved(touch); }
    void onTouchEnded(engine::Touch* touch) override { largePopup.onTouchEnded(touch); }

    void showPopTxt() { wordPopup.popupShowAction(); }
    void poptxtShowActionDone() { wordPopup.popupShowActionDone(); }
    void shutdonwPoptxt() { wordPopup.popupShutdown(); }

    void addShadowLayer() { largePopup.addShadowLayer(); }
    void popupShow() { largePopup.popupShow(); }
    void popupShowBefore() { largePopup.popupShowBefore(); }
    void popupShutDown() { largePopup.popupShutDown(); }
    void popupShutDownAfter() { largePopup.popupShutDownAfter(); }
    void shutdownShadowLayer() { largePopup.shutdownShadowLayer(); }
    bool checkCollisionByMenu(const engine::Vec2& p) { return largePopup.checkCollisionByMenu(p); }
    void checkLongPressed(float dt) { largePopup.checkLongPressed(dt); }
    void vbmenuCallback(engine::MenuItem* sender);

    LargePopup largePopup;
};
