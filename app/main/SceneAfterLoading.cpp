/*
 * Picks the next scene by asking the registry for the name "cover", and otherwise wraps an empty
 * placeholder layer in a new scene. Either choice is logged.
 */
#include "app/main/SceneAfterLoading.h"

#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "frame/SceneRegistry.h"

namespace {
/// Stands in for the cover while the book has none.
class CoverPlaceholder : public engine::Layer {
  public:
    const char* className() const override { return "CoverPlaceholder"; }
};
}  // namespace

engine::Scene* sceneAfterLoading() {
    SceneRegistry& registry = SceneRegistry::instance();
    if (registry.hasNamed("cover")) {
        engine::log("after the loading scene: the cover");
        return registry.createNamed("cover");
    }
    engine::log("after the loading scene: CoverPlaceholder (no cover is registered)");
    auto* scene = engine::Scene::create();
    auto* layer = new CoverPlaceholder();
    // The layer goes to autorelease only after init succeeds. On failure it is still solely ours,
    // so it is deleted directly and the scene is returned without it.
    if (layer->init()) {
        layer->autorelease();
        scene->addChild(layer);
    } else {
        delete layer;
    }
    return scene;
}
