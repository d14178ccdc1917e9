/*
 * Turns a scene name into the running first scene. createStartScene registers the book pages
 * before it looks anything up, then tries a page number, the word "index" and the registered names
 * in that order. runStartScene prepares the display and the settings before the scene is built,
 * and stops without running anything when none is found.
 */
#include "pages/StartScene.h"

#include <cctype>

#include "app/AppConfig.h"
#include "app/BookApplication.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "frame/SceneIndex.h"
#include "frame/SceneRegistry.h"
#include "install/LoadScene.h"
#include "pages/BookPages.h"

namespace {

/// A page number written in plain digits (at most five, so it fits any scene number).
bool isSceneNumber(const std::string& name) {
    if (name.empty() || name.size() > 5) return false;
    for (char c : name)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

engine::Scene* createStartScene(const std::string& name) {
    registerBookPages();
    SceneRegistry& registry = SceneRegistry::instance();
    // The check keeps a second call from adding the same name again.
    if (!registry.hasNamed("load")) registry.addNamed("load", &LoadScene::createScene);
    if (isSceneNumber(name)) return registry.create(std::stoi(name));
    if (name == "index") return registry.create(SCENE_INDEX_MAP);
    return registry.createNamed(name);
}

bool runStartScene(const std::string& name) {
    auto& director = engine::Director::instance();
    director.setDesignResolution({BookApplication::kDesignWidth, BookApplication::kDesignHeight});
    director.setAnimationInterval(1.0 / 60.0);
    AppConfig::getInstance()->initUserDefault();
    engine::Scene* scene = createStartScene(name);
    if (!scene) {
        engine::log("start scene %s: nothing builds it", name.c_str());
        return false;
    }
    director.runWithScene(scene);
    return true;
}
