// The first scene of a scripted run (`astrelle --start-scene NAME`): a page number ("3") gives the
// scene factory's scene for it, "index" the index map, "cover" and "load" the screens registered
// under those names. The scene runs at once, without a transition, on the data directory as it is.
#pragma once

#include <string>

namespace engine {
class Scene;
}

/// A new scene for NAME; null (and one log line) when nothing builds it.
engine::Scene* createStartScene(const std::string& name);

/// Fixes the display as the application's launch does (1024 x 768 design points, 1/60 s frames),
/// writes the first-run settings (AppConfig::initUserDefault) and runs the scene for NAME without a
/// transition. False when nothing builds it.
bool runStartScene(const std::string& name);
