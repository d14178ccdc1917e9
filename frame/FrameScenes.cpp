/*
 * Hands the registry factory functions instead of built scenes; the index map gets two keys, the
 * name "index" and its number, both leading to one factory.
 */
#include "frame/FrameScenes.h"

#include "frame/BaseContentScene.h"
#include "frame/CoverScene.h"
#include "frame/IndexScene.h"
#include "frame/SceneIndex.h"
#include "frame/SceneRegistry.h"

void registerFrameScenes() {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.addNamed(BaseContentScene::kCoverName, &CoverScene::createScene);
    registry.addNamed("index", &IndexScene::createScene);
    registry.add(SCENE_INDEX_MAP, &IndexScene::createScene);
}
