/*
 * Starts the book on the engine's director: the display view first, then the design size and frame
 * interval, then the first scene. The scene is made after the size is set, so its construction can
 * already measure in design points.
 */
#include "app/BookApplication.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"

BookApplication::BookApplication(SceneCreator firstScene, ViewProvider viewProvider)
    : firstScene_(firstScene), viewProvider_(std::move(viewProvider)) {}

bool BookApplication::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    // The provider is empty by default, and calling an empty std::function would throw.
    if (viewProvider_) viewProvider_(kViewName);
    director.setDesignResolution(engine::Size(kDesignWidth, kDesignHeight));
    director.setAnimationInterval(1.0 / 60);
    engine::Scene* scene = firstScene_ ? firstScene_() : nullptr;
    if (!scene) {
        engine::logWarning("the first scene could not be made");
        return true;
    }
    if (firstSceneFades_)
        director.runWithScene(engine::TransitionFade::create(0.3, scene));
    else
        director.runWithScene(scene);
    return true;
}

void BookApplication::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
}

void BookApplication::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
}
