// SceneDumper: the running scene's node tree as JSON, for scripted checks. Each node gives its
// kind, name, tag, z-order, position, anchor, content size, scale, rotation, own and displayed
// opacity, visibility and colour; sprites their asset or frame name and texture rectangle; labels
// their text; then its children in visit order. The top gives the running layer's class name and
// whether a transition runs, and "memory" the texture and process memory figures (MemoryFigures); during a
// transition "root" is the incoming scene and "outgoing" the scene being left.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {

/// The class name of the scene's layer (its first child that is a layer), or "" when it has none.
std::string layerClassName(const engine::Scene* scene);
/// The class name of the scene in charge: the incoming one while a transition runs.
std::string currentSceneClassName();

nlohmann::json dumpNode(const engine::Node& node);
nlohmann::json dumpRunningScene();
/// Writes dumpRunningScene() to a file; false (and one log line) when it cannot.
bool writeSceneDump(const std::string& path);

}  // namespace desktop
