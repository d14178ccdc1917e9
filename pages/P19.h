// P19, the asteroid belt page: a small orrery round the Sun at (323, 500). Mars on an inner orbit,
// the belt as a ring, Jupiter on an outer orbit and two groups of Trojans a quarter turn ahead of
// and behind Jupiter, all stepped clockwise once a frame. A touch on a body fades in its name,
// which rides along with it. One text page (no vertical drag), one captioned picture.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class P19 : public ContentPage {
  public:
    static constexpr float kCentreX = 323, kCentreY = 500;
    static constexpr float kMarsRadius = 112, kJupiterRadius = 240, kTrojanRadius = 225;
    /// Angles change by these many radians a frame.
    static constexpr double kMarsStep = 1.0 / 360, kJupiterStep = 1.0 / 1800;
    /// The ring's hole: a touch there never names the belt.
    static constexpr engine::Rect kBeltHole{201, 406.5f, 244, 187};

    static engine::Scene* createScene();
    static P19* create();

    P19();
    bool init() override;
    const char* className() const override { return "P19"; }

    void loadRes() override;
    void initHBView() override;
    void initVBView() override;
    /// Turns `node` by `angle` degrees every `duration` seconds, forever.
    static void rotationAction(engine::Node* node, float duration, float angle);
    /// Moves every orbiting body one step; once a frame.
    void allStart();
    void onPageFrame() override { allStart(); }
    /// Fades the label in for 0.5 s, holds it 3.0 s and fades it out over 0.7 s, from opacity 0
    /// again when it was already showing.
    static void nameShowAction(engine::Sprite* label);
    /// The first body under the point names itself and claims the touch.
    bool onTouchBegan(engine::Touch* touch) override;

    std::string mainMusic;
    float marsAngle = 0;
    engine::Sprite *mars = nullptr, *marsName = nullptr;  // children of the page
    engine::Sprite *asteroidBelt = nullptr, *asteroidName = nullptr;
    float jupiterAngle = 0;
    engine::Sprite *jupiter = nullptr, *jupiterName = nullptr;
    float trojan1Angle = -4.712389f;  // the top of the orbit
    engine::Sprite *trojan1 = nullptr, *trojan1Name = nullptr;
    float trojan2Angle = 4.712389f;  // the bottom of the orbit
    engine::Sprite *trojan2 = nullptr, *trojan2Name = nullptr;
    engine::Sprite* sun = nullptr;
};
