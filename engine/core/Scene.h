// Scene: the root of what the director shows. Its size is the visible design area.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* kind() const override { return "Scene"; }
    /// Transitions are scenes too; the director asks to know which.
    virtual bool isTransition() const { return false; }
};

/// A new scene holding one layer made by `LayerT::create()`; the scene stays empty when the
/// layer's initialisation fails.
template <class LayerT>
Scene* createSceneWith() {
    Scene* scene = Scene::create();
    if (LayerT* layer = LayerT::create()) scene->addChild(layer);
    return scene;
}

}  // namespace engine
