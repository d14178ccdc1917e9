// P4, the Moon phase page: the Moon circles the Earth; the reader switches the Sun's light on and
// off by tapping the Sun and can drag the Moon around the Earth. While the light is on, the
// picture panel shows the Moon's phase as seen from the Earth, one of 60 pictures (one per 6
// degrees) chosen by the Moon's angle. The Moon is carried by turning the timeline's rotation
// container; angles run clockwise, as the engine's rotations do.
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "frame/ContentPage.h"
#include "frame/Orbit.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
class Timeline;
class Touch;
}  // namespace engine
class GuideLayer;

class P4 : public ContentPage {
  public:
    static constexpr float kEarthX = 320, kEarthY = 499;
    /// Radians per frame, added: one turn in about 1638 frames (27.3 s).
    static constexpr float kMoonStep = static_cast<float>(0.0038358886030143537);
    /// The container's turn is the Moon's direction minus this.
    static constexpr float kRotationOffset = -90;
    static constexpr int kPhaseCount = 60, kPhaseDegrees = 6;
    static constexpr int kDarkFirst = 0, kDarkLast = 120, kLitFirst = 121, kLitLast = 241;
    static constexpr int kSunTag = 1;
    static constexpr const char* kFolder = "Images/Scenes/p4/";
    static constexpr const char* kTimelineFile = "p4.csb";

    static engine::Scene* createScene();
    static P4* create();

    P4();
    bool init() override;
    const char* className() const override { return "P4"; }

    void loadRes() override;
    void initHBView() override;
    void initVBView() override;
    /// The revolution, every frame the update runs (off while the Moon is held).
    void onPageFrame() override { moonRevolution(); }

    /// Holds the 60 phase textures (releasing any held before).
    void initVBViewMoonTextureCache();
    /// The phase picture for the Moon at `degrees` (clockwise from the right of the Earth).
    void callMoonShape(int degrees);
    void moonRevolution();
    /// The Moon in the direction of the finger (its angle is left alone while held).
    void customRevolution(const engine::Vec2& p);
    void sunMenuCallback(engine::MenuItem* sender);
    void setGuiderLayer();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    /// A cancelled touch lets the Moon go like a lifted one.
    void onTouchCancelled(engine::Touch* touch) override { onTouchEnded(touch); }

    /// The phase index of a whole-degree angle: 0 to 59 (-90 gives 45).
    static int phaseIndexFor(int degrees);

    const Orbit moonOrbit{{kEarthX, kEarthY}, 0, Orbit::Sense::Clockwise};

    float moonAngle = 0;  // radians, clockwise; grows without wrapping
    bool isLightOn = false;
    bool isMoonDragging = false;
    int lastPhaseIndex = 0;

    engine::RefVector<engine::Texture> moonTextures;  // the 60 phases, held by the page
    engine::RefPtr<engine::Texture> darkTexture;
    engine::Sprite* phasePicture = nullptr;  // the first picture of the picture panel

    engine::Sprite* earthSprite = nullptr;  // children of the page
    engine::Sprite* earthShadow = nullptr;
    engine::Sprite* sunshine = nullptr;
    engine::Menu* sunMenu = nullptr;
    engine::MenuItemSprite* sunItem = nullptr;
    engine::Node* moonScene = nullptr;
    engine::Node* rotationContainer = nullptr;  // in the timeline's tree
    engine::Node* moonTouchArea = nullptr;
    engine::Node* moonShadow = nullptr;
    engine::Timeline* moonTimeline = nullptr;  // run by the rotation container

    std::string mainMusic, lightOnSound, lightOffSound;
    GuideLayer* guideLayer = nullptr;

  private:
    /// Turns the container and the Moon's shadow for the Moon at `degrees`.
    void placeMoon(double degrees);
};
