// P11, a planet page on the planet pages' frame (PlanetPage): one text page and one picture, the
// robot "bot2_06_master_con" of "p11.csb" playing its stand twice before each rest and every talk
// twice, after finishing its stand and a 0.5 s pause (without logging the frame it reached).
#pragma once

#include "frame/PlanetPage.h"

namespace engine {
class Scene;
}

class P11 : public PlanetPage {
  public:
    static engine::Scene* createScene();
    static P11* create();
    /// The page's values.
    static PlanetPageSpec pageTable();

    P11();
    const char* className() const override { return "P11"; }
};
