// P6, the tide page: the Moon circles the Earth clockwise and the sea drawn over the Earth turns
// with it, while the picture panel shows the tide as one of 30 pictures chosen from the Moon's
// angle, two tide cycles per orbit. The reader can drag the Moon around the Earth. A robot stands
// beside the scene. One text page, one picture; no guide and no effects.
//
// Once a navigation button has been pressed the page hides its panels and stops its per-frame
// update for good, so the Moon stands still while the page slides away.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"
#include "frame/Orbit.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

class P6 : public ContentPage {
  public:
    static constexpr float kEarthX = 320, kEarthY = 509;
    static constexpr float kMoonOrbitRadius = 220;
    /// Radians per frame, added (the Moon goes clockwise as the angle grows).
    static constexpr float kMoonStep = 0.0038358886030143537f;
    static constexpr int kTideCount = 30;
    static constexpr const char* kFolder = "Images/Scenes/p6/";
    static constexpr const char* kSheet = "Images/Scenes/p6/p6_texture.plist";
    static constexpr const char* kTideSheet = "Images/Scenes/p6/p6_vb_texture_%d.plist";
    static constexpr int kTideSheetCount = 4;
    static constexpr const char* kTideFrame = "P06_VB_Images_%d.png";
    static constexpr const char* kRobotFile = "P6.csb";
    static constexpr const char* kRobotNode = "bot1_05_master_con";
    static constexpr int kRobotLastFrame = 100;
    static constexpr int kSecondRobotZOrder = 5;
    static constexpr double kSecondRobotDelaySeconds = 2.0;

    /// The tide picture for an angle in whole degrees (clockwise from the right of the Earth):
    /// up from 0 to 29 over the first and third quarters of the orbit, back down over the others.
    static int tideIndexFor(int degrees);

    static engine::Scene* createScene();
    static P6* create();

    P6();
    bool init() override;
    const char* className() const override { return "P6"; }

    void loadRes() override;
    void initVBView() override;
    /// Another robot of the timeline file over the first, at z-order 5, animated after the fade-in.
    void addSecondRobot();
    /// The bases' parts and both panels, and the second robot, which then starts its own loop.
    void runFadeInAction(engine::Action* action) override;
    /// The leaving step, else the revolution.
    void update(float dt) override;

    void moonRevolutionRotation();
    /// The Moon on its orbit in the direction of `p`, the Moon and the sea turned with it.
    void customMoonRevilutionRotation(const engine::Vec2& p);
    void callTideTexture(int degrees);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    const Orbit moonOrbit{{kEarthX, kEarthY}, kMoonOrbitRadius, Orbit::Sense::Clockwise};

    float moonAngle = 0;
    bool isMoonDragging = false;
    int lastTideIndex = 0;  // the picture starts on the first tide
    std::vector<std::string> tideFrameNames;
    engine::Sprite* earthSprite = nullptr;  // children of the page
    engine::Sprite* moonSprite = nullptr;
    engine::Sprite* seaLevelSprite = nullptr;
    engine::Sprite* tidePicture = nullptr;         // in the picture panel
    engine::Node* secondRobotContainer = nullptr;  // in the second robot tree
    std::string mainMusic;
};
