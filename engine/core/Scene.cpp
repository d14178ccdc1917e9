/*
 * Creates autoreleased scenes whose content size is read from the director once, during init.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

}  // namespace engine
