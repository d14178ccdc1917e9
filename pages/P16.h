// P16, a planet page on the planet pages' frame (PlanetPage): two text pages and two pictures that
// follow each other, the robot "bot1_03_master_con" of "P16.csb" playing its stand twice before each
// rest and every talk twice, after finishing its stand and a 0.35 s pause.
#pragma once

#include "frame/PlanetPage.h"

namespace engine {
class Scene;
}

class P16 : public PlanetPage {
  public:
    static engine::Scene* createScene();
    static P16* create();
    /// The page's values.
    static PlanetPageSpec pageTable();

    P16();
    const char* className() const override { return "P16"; }
};
