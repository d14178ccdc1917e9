// GuideLayer: the tutorial overlay some pages show on arrival while "isTutorial" is on. A picture
// explaining the page slides down from above with a check button. The check button turns the
// tutorial off for good and takes the overlay away a second later; a touch elsewhere on the
// picture takes it away at once for this visit only. Until it has slid out it swallows every touch
// (priority -20), so nothing beneath reacts.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class Sprite;
class Touch;
}  // namespace engine

class GuideLayer : public engine::Layer {
  public:
    static constexpr const char* kFolder = "Images/GuideImage/";
    static constexpr int kTouchPriority = -20;
    static constexpr float kCheckX = 725, kCheckXEnglish = 666, kCheckY = 82;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kCheckedWaitSeconds = 1.0;

    static GuideLayer* create();
    bool init() override;
    const char* className() const override { return "GuideLayer"; }

    /// The guide picture "Images/GuideImage/" + name, at the layer's origin.
    void setBg(const std::string& name);
    /// Brings the picture and the check button down by the visible height.
    void runInScene();
    /// The check button: shows it checked, stores "isTutorial" = false, slides out a second later.
    void guideMenuCallback(engine::MenuItem* sender);
    /// Slides the picture and the button back up; the button takes no more presses.
    void runOutScene();
    /// The picture is gone: touches reach the page again.
    void runOutSceneCallback();

    bool onTouchBegan(engine::Touch* touch);

    engine::Sprite* guideBg = nullptr;  // children of the layer
    engine::Menu* guideMenu = nullptr;
    engine::MenuItemImage* guideItem = nullptr;
    engine::ListenerHandle<engine::TouchListener> touchListener;
    bool isGuideShowing = false;
};
