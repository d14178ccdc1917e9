// P18, the named bodies page: four pictures of bodies on the background, each a menu item; a tap
// fades in the body's name for a few seconds. Two text pages and two pictures that follow each
// other. No touch listener of its own: the menu takes the taps.
#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"

namespace engine {
class Menu;
class MenuItem;
class Scene;
}  // namespace engine

class P18 : public ContentPage {
  public:
    static constexpr int kBodies = 4;

    static engine::Scene* createScene();
    static P18* create();

    P18();
    bool init() override;
    const char* className() const override { return "P18"; }

    void loadRes() override;
    /// Each picture carries its caption, hung from its bottom-left corner.
    void initVBView() override;
    void planetMenuCallback(engine::MenuItem* sender);
    /// Fades label `index` in for 0.5 s, holds it 3.0 s and fades it out over 0.7 s, from opacity 0
    /// again when it was already showing.
    void nameShowAction(int index);

    std::string mainMusic;
    engine::Menu* planetMenu = nullptr;  // a child of the page
    /// The name labels by tag (0 to 3); a label whose picture is missing stays null.
    std::vector<engine::RefPtr<engine::Sprite>> planetNames;
};
