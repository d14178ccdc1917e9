// P22, the tilt-steered flight: five planets in turn grow at the centre and fly past the ship, seen
// from behind low on the screen, while tilting the device sideways walks the ship along the lower
// half of an ellipse around the centre and turns it along its way. A last planet grows at the
// centre, the ship flies into it and page 23 follows by itself, without a transition. With the
// tutorial on, the flight waits until the reader has dismissed the guide. The page plays its own
// music and has the navigation bar but no panels.
#pragma once

#include <string>

#include "engine/input/AccelerationListener.h"
#include "engine/input/ListenerHandle.h"
#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"

namespace engine {
class Scene;
}

class GuideLayer;

class P22 : public ContentPage {
  public:
    static constexpr const char* kFolder = "Images/Scenes/p22/";
    static constexpr const char* kMusic = "Sound/p22_BGM.mp3";
    /// The value of BaseScene::_mBGMType while this page's music plays.
    static constexpr int kMusicMarker = 1;
    static constexpr int kPlanetCount = 6;
    static constexpr int kShipZOrder = 10;

    /// Where the ship stands for a tilt point (the page's steering, one reading at a time).
    struct Steering {
        float x = 512, y = 220;      // the tilt point after the reading
        float shipX = 0, shipY = 0;  // the ship's position
        float rotation = 0;          // the ship's rotation, degrees
        bool placed = false;         // false when the tilt point sits on the centre (no direction)
    };
    /// One reading: ax (in g) truncated to two decimals, times 9.81, moves the tilt point; the
    /// ship goes to the point of the ellipse (radii 420 x 220 around the centre) in its direction.
    static Steering steer(float x, float y, double ax);

    static engine::Scene* createScene();
    static P22* create();

    P22();
    ~P22() override;
    bool init() override;
    const char* className() const override { return "P22"; }

    void loadRes() override;
    /// Only the navigation bar fades in (the page has no panels).
    void runFadeInAction(engine::Action* action) override;
    /// The page's music, unless it plays already.
    void loadSound() override;
    void setGuideLayer();
    /// The flight step for the current planet counter.
    void setDefalutAniamtion();
    /// The closing flight into the last planet, then page 23.
    void shipAnimation();
    void onAcceleration(const engine::Acceleration& reading);
    /// Waits for the guide to leave, then starts the flight (only while the guide is shown).
    void update(float dt) override;

    std::string musicPath;
    engine::Sprite* ship = nullptr;              // a child of the page
    engine::Sprite* planets[kPlanetCount] = {};  // slot n, children of the page while flying
    float tiltX = 512, tiltY = 220;
    int planetCounter = 5;
    GuideLayer* guideLayer = nullptr;  // a child of the page once shown
    bool isSteering = false;

  private:
    /// Removes planet n, puts planet n - 1 at the centre and runs the next flight step.
    void nextPlanet(int n);
    engine::Sprite* createPlanet(int n);

    engine::ListenerHandle<engine::AccelerationListener> accelerationListener_;
};
