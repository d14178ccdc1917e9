// P2, the Sun, Earth and Moon page: a small planetarium. The Earth circles the Sun and the Moon
// circles the Earth, both clockwise, stepped every frame by fixed angles; the reader can hold the
// Earth and drag it along its orbit (the Moon then races around it), tap the Sun or the Earth for
// the three names, tap the robot to make it talk, tap marked words of the text panel for small
// explanations, and tap a picture of the picture panel to open it large over a shadow layer.
//
// Touch rules, in order, when a touch begins (the page's listener at priority -1, not swallowing):
// a picture pop-up open takes the touch to close it; otherwise, with no explanation shown, the
// robot, its bubble, the Earth, the Sun, the picture panel and the marked words are tried in turn;
// an explanation shown is closed by the next touch.
#pragma once

#include <array>
#include <string>

#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"
#include "frame/LargePopup.h"
#include "frame/Orbit.h"
#include "frame/RobotTalk.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
class Touch;
}  // namespace engine
class GuideLayer;

class P2 : public ContentPage {
  public:
    // The orbits (design coordinates, y up; angles anticlockwise from +x, stepped downwards).
    static constexpr float kSunX = 313.5f, kSunY = 488;
    static constexpr float kEarthOrbitRadius = 190, kMoonOrbitRadius = 50;
    static constexpr float kEarthStep = static_cast<float>(1.5 / 365);  // rad per frame, subtracted
    static constexpr float kMoonStep = static_cast<float>(1.0 / 30);
    static constexpr float kMoonHurryStep = 0.2f;  // extra, per drag event
    static constexpr float kSunSpinSeconds = 37.5f, kEarthSpinSeconds = 3.0f;
    static constexpr int kSpinTag = 7100;

    static constexpr const char* kFolder = "Images/Scenes/p2/";
    static constexpr const char* kSheet = "Images/Scenes/p2/p2_texture.plist";
    static constexpr const char* kRobotFile = "P2.csb";
    static constexpr int kRobotSceneTag = 7000;
    static constexpr double kRobotRestartSeconds = 5.0;
    static constexpr int kHBTextZOrder = 5;
    static constexpr int kFirstPictureTag = 2001;
    static constexpr int kPopupTag = 701;
    static constexpr const char* kLongPressKey = "checkLongPress";

    static engine::Scene* createScene();
    static P2* create();

    P2();
    ~P2() override;
    bool init() override;
    const char* className() const override { return "P2"; }

    void loadRes() override;
    void initHBView() override;
    void initVBView() override;
    /// The bases' parts, both panels' trees (their page dots with them) and the navigation bar.
    void runFadeInAction(engine::Action* action) override;
    void getLanguageByConfig() override {}
    /// The orbit, then the panel sync and the leaving guard; off while the Earth is held.
    void update(float dt) override;

    // The orbit.
    void earthRevolution(float dt);
    void moonRevolution(float dt);
    /// The Earth on its orbit in the direction of the finger, and one hurried Moon step.
    void customRevolution(const engine::Vec2& p);
    void allStart();
    void allStop();
    void startDefaultAction();
    /// A spin of `angle` degrees every `duration` seconds, forever; replaces the sprite's spin.
    void defaultAnimation(engine::Sprite* sprite, float duration, float angle);

    // Hit tests of a touch location, each handling what it hit.
    bool checkCollisionByBlip(const engine::Vec2& p);
    bool checkCollisionByBlipTalks(const engine::Vec2& p);
    bool checkCollisionByEarth(const engine::Vec2& p);
    bool checkCollisionByMenu(const engine::Vec2& p);
    bool checkCollisionByPopupTxt(const engine::Vec2& p);

    /// The three names fade in, stay 3 s and fade out.
    void nameAnimation();
    void showHBPopTxt(int index);
    void shutdownHBPopTxt(int index);
    /// The marked words' rectangles and the explanations' points for the page's language.
    void initHBPopTxtRect();

    // The picture pop-up.
    void vbViewPopMenuCallback(engine::MenuItem* sender);
    void popShowAction(int tag);
    void popShowActionBefore();
    void addShadowLayer();
    void setShadowOpen(bool open) { isPopupOpen = open; }
    void popShutoffAction();
    void popShutoffActionAfter();
    void shutoffShadowLayer();
    void checkLongPress(float dt);

    // The robot (its stand loop and talk, in the direct variant).
    void runRobotStandAction(float dt) { robot.runRobotStandAction(dt); }
    void listenRobotStandActPlay(float dt) { robot.listenRobotStandActPlay(dt); }
    void runRobotTalkAction(float dt) { robot.runRobotTalkAction(dt); }
    void listenRobotTalkActPlay(float dt) { robot.listenRobotTalkActPlay(dt); }

    void setGuideLayer();
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    /// A cancelled touch ends like a lifted one: the Earth is let go, the press forgotten.
    void onTouchCancelled(engine::Touch* touch) override { onTouchEnded(touch); }

    const Orbit earthOrbit{{kSunX, kSunY}, kEarthOrbitRadius, Orbit::Sense::Anticlockwise};

    float earthAngle = 0, earthLabelAngle = 0;
    float moonAngle = 0, moonLabelAngle = 0;
    engine::Vec2 moonLastPosition;
    bool isEarthDragging = false;
    bool isMoonHurry = false;

    engine::Sprite* sunSprite = nullptr;  // children of the page
    engine::Sprite* earthSprite = nullptr;
    engine::Sprite* moonSprite = nullptr;
    engine::Sprite* moonOrbitRing = nullptr;
    engine::Sprite* sunLabel = nullptr;
    engine::Sprite* earthLabel = nullptr;
    engine::Sprite* moonLabel = nullptr;
    engine::Node* robotScene = nullptr;

    RobotTalk robot;

    engine::RefVector<engine::Sprite> hbPopTexts;
    std::array<engine::Rect, 3> hbPopTextRects;
    std::array<engine::Vec2, 3> hbPopTextPoints;
    int hbPopTextIndex = -1;
    bool isHBPopTextShown = false;
    engine::Sprite* closingHBPopText = nullptr;
    engine::RefVector<engine::Sprite> hbPages;  // the three text pages, for the words' hit tests

    engine::RefVector<engine::Menu> vbMenus;            // one picture item each, in page order
    engine::RefVector<engine::MenuItemSprite> vbItems;  // likewise
    engine::RefVector<engine::Sprite> largeImages;      // texture sources of the pop-ups
    engine::MenuItemSprite* selectedItem = nullptr;

    engine::Sprite* popupSprite = nullptr;  // a child of the page while open
    bool isPopupOpen = false;
    bool isPopupReady = false;
    bool isPressing = false, isMoved = false, isLongPressed = false;

    std::string mainMusic, talkSound, popupSound;
    GuideLayer* guideLayer = nullptr;  // a child of the page once shown

  private:
    /// The shadow layer of the shared large pop-up.
    LargePopup shadow_;
};
