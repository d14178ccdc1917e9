// P20, the picture card page: three cards in a row, only the first shown at first. A tap on card 1
// reveals card 2; a tap on card 2, once it is fully shown, reveals card 3; each accepted tap plays
// the explanation sound. One text page, no picture panel; the tutorial guide on arrival.
#pragma once

#include <string>

#include "frame/ContentPage.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
class Scene;
}  // namespace engine

class P20 : public ContentPage {
  public:
    static constexpr int kCards = 3;

    static engine::Scene* createScene();
    static P20* create();

    P20();
    bool init() override;
    const char* className() const override { return "P20"; }

    void loadRes() override;
    /// The explanation sound by full path, then the book's music.
    void loadSound() override;
    /// The tutorial overlay "guideImage_20%s.png".
    void setGuideLayer();
    void menuCallback(engine::MenuItem* sender);
    /// Fades the node in over 0.5 s unless it is fully shown already.
    static void itemShowAction(engine::Node* node);
    /// The card with this tag (1 to 3), or null.
    engine::Node* card(int tag) const;

    std::string mainMusic;
    std::string explanationSound;
    engine::Menu* cardMenu = nullptr;  // a child of the page
};
