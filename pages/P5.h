// P5, the Moon and shadow panels page: two panels, A above and B below, each with an Earth, a Moon
// on a short arc and, on the right, a view whose shadow slides sideways as the Moon moves up or
// down. The reader drags either Moon; it follows the finger's direction on its circle, kept inside
// its box, and stays where it is let go. One text page, no picture panel.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine
class GuideLayer;

class P5 : public ContentPage {
  public:
    static constexpr const char* kFolder = "Images/Scenes/p5/";
    static constexpr const char* kMoonSound = "Sound/p5_moonbutton.mp3";
    static constexpr int kMoonATag = 1, kMoonBTag = 2;

    /// A Moon's drag: its circle and the box its place is kept in.
    struct MoonTrack {
        engine::Vec2 centre;
        int radius;
        float minX, maxX, minY, maxY;
    };
    static constexpr MoonTrack kTrackA{{430, 595}, 145, 260, 305, 530, 660};
    static constexpr MoonTrack kTrackB{{560, 355}, 90, 625, 650, 290, 420};

    /// Where a shadow stands for its Moon at height y (computed in double precision).
    static engine::Vec2 shadowAPosition(double moonY);
    static engine::Vec2 shadowBPosition(double moonY);

    static engine::Scene* createScene();
    static P5* create();

    P5();
    bool init() override;
    const char* className() const override { return "P5"; }

    void loadRes() override;
    void setGuideLayer();
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// Where the Moon is to be drawn for the last touch location: on its circle in the finger's
    /// direction, kept in the Moon's box (chosen by its tag). On the centre itself the finger gives
    /// no direction and the Moon stays where it is.
    engine::Vec2 customRevolution(engine::Sprite* moon, int radius, const engine::Vec2& centre) const;

    engine::Sprite* moonA = nullptr;  // children of the page
    engine::Sprite* moonB = nullptr;
    engine::Sprite* shadowA = nullptr;
    engine::Sprite* shadowB = nullptr;
    bool isMoonAHeld = false, isMoonBHeld = false;
    engine::Vec2 lastTouchLocation;
    std::string mainMusic, moonSound;
    GuideLayer* guideLayer = nullptr;  // a child of the page once shown
};
