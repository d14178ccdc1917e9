// BaseContentScene: the base of the content pages 2 to 26. Building a page first silences every
// listener of the book (so the page being left stops reacting while the transition runs), then
// creates the page's navigation bar and its back-key listener. It makes the page background, the
// text panel (HB view) on its background frame and the picture panel (VB view) on one of three
// frames (VB_TYPE).
#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/KeyListener.h"
#include "engine/input/ListenerHandle.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "frame/BaseScene.h"
#include "frame/Qel_CustomScrollView.h"
#include "frame/SceneGUI.h"
#include "frame/VbType.h"

namespace engine {
class Action;
}

class BaseContentScene : public BaseScene {
  public:
    static constexpr double kBackTransitionSeconds = 0.5;
    /// The name the cover registers under with SceneRegistry; the back key leads there.
    static constexpr const char* kCoverName = "cover";

    BaseContentScene();
    bool init() override;
    const char* className() const override { return "BaseContentScene"; }

    /// Fades the text panel's background in with a copy of `action`; pages add their own parts.
    virtual void runFadeInAction(engine::Action* action);
    /// Attaches the navigation bar.
    virtual void initGUI() = 0;

    /// The back key returns to the cover, sliding in from the left; other keys are ignored.
    void onKeyReleased(int keyCode);

    /// The page background, from the installed package, at the bottom-left corner (z-order 0).
    void createBGWithFile(const std::string& path);
    /// The text panel from its pages in reading order; null when its frame or every page is missing.
    Qel_CustomScrollView* createHBView(const std::vector<engine::Node*>& nodes);
    /// The picture panel's frame; null for a type other than 1, 2 and 3.
    engine::Texture* createVBViewBg(VB_TYPE type);
    /// The picture panel, each picture on its own frame page; null when the type is not 1, 2 or 3,
    /// the frame is missing or every picture is.
    Qel_CustomScrollView* createVBView(const std::vector<engine::Node*>& nodes, VB_TYPE type);

    engine::RefPtr<SceneGUI> sceneGUI;  // a child once initGUI has run
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* hbBgSprite = nullptr;
    bool isTouchReady = true;

  private:
    engine::ListenerHandle<engine::KeyListener> keyListener_;
};
