// P10, a planet page: the model of the planet pages' frame (PlanetPage). Two text pages and two
// pictures that follow each other, the robot "bot1_04_master_con" of "p10.csb" talking at once when
// touched, the magnifier under the slider, and the word pop-up on the first picture in the Korean
// and Japanese editions.
#pragma once

#include "frame/PlanetPage.h"

namespace engine {
class Scene;
}

class P10 : public PlanetPage {
  public:
    static engine::Scene* createScene();
    static P10* create();
    /// The page's values.
    static PlanetPageSpec pageSpec();

    P10();
    const char* className() const override { return "P10"; }
};
