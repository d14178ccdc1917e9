// The scene that follows the loading scene: the cover once it is registered with the scene
// registry under "cover"; until then a plain stand-in screen, so that the first run can be
// followed to its end. This is the one place where the loading scene's hand-over is decided.
#pragma once

namespace engine {
class Scene;
}

engine::Scene* sceneAfterLoading();
