// HostTestSecondScene: where the test scene's button leads; a plain coloured layer.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace hosttest {

class HostTestSecondScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    bool init() override;
    const char* className() const override { return "HostTestSecondScene"; }
};

}  // namespace hosttest
