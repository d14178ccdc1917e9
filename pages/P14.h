// P14, a planet page on the planet pages' frame (PlanetPage): one text page and one picture, the
// robot "bot1_05_master_con" of "p14.csb" talking twice after finishing its stand; its bubble
// stands at full size from the start (the first opening only fades it in).
#pragma once

#include "frame/PlanetPage.h"

namespace engine {
class Scene;
}

class P14 : public PlanetPage {
  public:
    static engine::Scene* createScene();
    static P14* create();
    /// The page's values.
    static PlanetPageSpec pageTable();

    P14();
    const char* className() const override { return "P14"; }
    /// The slider, and a log line once it exists.
    void initControlSlider() override;
};
