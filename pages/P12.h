// P12, a planet page on the planet pages' frame (PlanetPage): one text page and one picture, the
// robot "bot1_02_master_con" of "p12.csb" talking twice after finishing its stand and a 0.35 s
// pause, its bubble at a fixed point whatever the screen's height.
#pragma once

#include "frame/PlanetPage.h"

namespace engine {
class Scene;
}

class P12 : public PlanetPage {
  public:
    static engine::Scene* createScene();
    static P12* create();
    /// The page's values.
    static PlanetPageSpec pageTable();

    P12();
    const char* className() const override { return "P12"; }
};
