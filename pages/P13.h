// P13, a planet page on the planet pages' frame (PlanetPage): two text pages and two pictures that
// follow each other, the robot "bot2_01_master_con" of "P13.csb" finishing its stand before it
// talks; a touch on the robot closes its bubble from the stand's last frame on.
#pragma once

#include "frame/PlanetPage.h"

namespace engine {
class Scene;
}

class P13 : public PlanetPage {
  public:
    static engine::Scene* createScene();
    static P13* create();
    /// The page's values.
    static PlanetPageSpec pageTable();

    P13();
    const char* className() const override { return "P13"; }
};
