// HostTestScene: the first scene of astrelle-hosttest. A title label and a menu with one button in
// the middle of the screen (200 x 100 at (512, 384)); activating the button logs
// "hosttest: item activated" and fades to HostTestSecondScene. The back key logs
// "hosttest: back key" and ends the program; accelerometer readings are logged.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace hosttest {

class HostTestScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    bool init() override;
    const char* className() const override { return "HostTestScene"; }
};

/// A sprite of one colour made in memory (the test program ships no pictures).
engine::Node* makeBox(int width, int height, engine::Color4B colour, const char* name);

}  // namespace hosttest
