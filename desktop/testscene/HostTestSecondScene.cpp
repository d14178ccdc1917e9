/*
 * Wraps a single layer in a scene; the layer holds just a coloured backdrop at depth -1 and adds
 * no listeners or controls.
 */
#include "desktop/testscene/HostTestSecondScene.h"

namespace hosttest {

engine::Scene* HostTestSecondScene::createScene() {
    auto* layer = engine::createAutoreleased<HostTestSecondScene>();
    if (!layer) return nullptr;
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool HostTestSecondScene::init() {
    if (!Layer::init()) return false;
    addChild(engine::ColorLayer::create({20, 120, 40, 255}), -1);
    return true;
}

}  // namespace hosttest
