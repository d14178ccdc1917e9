// P9, a planet page on the planet pages' frame (PlanetPage): one text page and one picture, the
// robot "bot2_02_master_con" of "p9.csb" finishing its stand before it talks, and the page's own
// robot rules: a touch on the robot while its bubble is not fully shown starts the talk again, and
// the word pop-up opens in every edition, English included.
#pragma once

#include "frame/PlanetPage.h"

namespace engine {
class Scene;
}

class P9 : public PlanetPage {
  public:
    static engine::Scene* createScene();
    static P9* create();
    /// The page's values.
    static PlanetPageSpec pageTable();

    P9();
    const char* className() const override { return "P9"; }
    /// Talks whenever the bubble is not fully up (also while it opens or closes), from the first
    /// play; closing also starts the next stand cycle from its first play.
    void onRobotTouch(const engine::Vec2& p) override;
};
