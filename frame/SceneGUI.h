// SceneGUI: the navigation bar of the content pages (previous page bottom-left, next page
// bottom-right, index map top centre) and the book's scene factory. A press is taken only once the
// page's fade-in has brought the bar past opacity 199, and only one: it purges the caches, hides
// the buttons, builds the target scene inside the press and replaces the running scene with a
// 0.5-second transition in the button's direction.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "frame/SceneIndex.h"

namespace engine {
class Action;
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
}  // namespace engine

class SceneGUI : public engine::Layer {
  public:
    /// Button tags.
    static constexpr int kIndexTag = 0, kPreviousTag = 1, kNextTag = 2;
    /// Presses are refused while the bar's opacity is at most this.
    static constexpr int kReadyOpacity = 199;
    static constexpr const char* kSheet = "Images/Scenes/CommonImages/gui_texture.plist";

    static SceneGUI* create();
    /// A new scene for the number (1 to 27 the pages, 10000 the index map); null for a number
    /// nothing builds, or a screen that cannot be built (see SceneRegistry).
    static engine::Scene* createSceneByIndex(SceneIndex index);

    SceneGUI();
    ~SceneGUI() override;
    bool init() override;
    const char* className() const override { return "SceneGUI"; }

    void loadRes();
    void loadSound();
    void setPreSceneTag(SceneIndex index) { preSceneTag = index; }
    void setNextSceneTag(SceneIndex index) { nextSceneTag = index; }
    /// Fades the menu in with a copy of `action` (from opacity 0).
    void runFadeInAction(engine::Action* action);
    void menuCallback(engine::MenuItem* sender);

    engine::Menu* getMenu() const { return menu; }

    std::string prevSound, nextSound, indexSound;
    engine::Size visibleSize;
    engine::MenuItemSprite* preItem = nullptr;  // children of the menu
    engine::MenuItemSprite* nextItem = nullptr;
    engine::MenuItemSprite* indexItem = nullptr;
    SceneIndex preSceneTag = SceneIndex(0);
    SceneIndex nextSceneTag = SceneIndex(0);
    engine::Menu* menu = nullptr;  // a child of the bar
    bool isEffect = false;
    bool isSceneChanging = false;

  private:
    std::string sheetPath_;  // the sheet as added, for its removal
};
