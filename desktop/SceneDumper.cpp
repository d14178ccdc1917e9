/*
 * Turns the scene in charge into a JSON tree by recursing from its root node, and wraps that tree
 * with the director's clock, the transition state and the memory figures. The class name lookup is
 * shared: the dump, the scripted scene checks and the stats lines all name a scene by its first
 * Layer child. Everything is read live from the Director, so a dump shows the state between two
 * frames.
 */
#include "desktop/SceneDumper.h"

#include <fstream>

#include "desktop/MemoryFigures.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace desktop {

using nlohmann::json;

std::string layerClassName(const engine::Scene* scene) {
    if (!scene) return "";
    // Looks at direct children only; a layer nested deeper is not found.
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer->className();
    return "";
}

std::string currentSceneClassName() {
    return layerClassName(engine::Director::instance().getCurrentScene());
}

// The fields common to all nodes are written first, then those of the derived types found by
// dynamic_cast, so a plain node has no "className", "resource" or "text" key.
json dumpNode(const engine::Node& node) {
    const engine::Vec2& p = node.getPosition();
    const engine::Vec2& a = node.getAnchorPoint();
    const engine::Size& s = node.getContentSize();
    const engine::Color3B& c = node.getColor();
    json out = {
        {"kind", node.kind()},
        {"name", node.getName()},
        {"tag", node.getTag()},
        {"z", node.getLocalZOrder()},
        {"position", {p.x, p.y}},
        {"anchor", {a.x, a.y}},
        {"size", {s.width, s.height}},
        {"scale", {node.getScaleX(), node.getScaleY()}},
        {"rotation", node.getRotation()},
        {"opacity", node.getOpacity()},
        {"displayedOpacity", node.getDisplayedOpacity()},
        {"visible", node.isVisible()},
        {"color", {c.r, c.g, c.b}},
    };
    if (auto* layer = dynamic_cast<const engine::Layer*>(&node)) out["className"] = layer->className();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        const engine::Rect& r = sprite->getTextureRect();
        out["resource"] = sprite->getResourceName();
        out["textureRect"] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    }
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) out["text"] = label->getString();
    // Starting from an explicit array makes a leaf write [] and not null.
    json children = json::array();
    for (engine::Node* child : node.getChildren()) children.push_back(dumpNode(*child));
    out["children"] = std::move(children);
    return out;
}

json dumpRunningScene() {
    auto& director = engine::Director::instance();
    json out = {
        {"scene", currentSceneClassName()},  {"transition", director.isInTransition()},
        {"frame", director.getFrameCount()}, {"time", director.getTotalTime()},
        {"memory", toJson(measureMemory())},
    };
    engine::Scene* current = director.getCurrentScene();
    out["root"] = current ? dumpNode(*current) : json(nullptr);
    // The key is present in every dump, null outside a transition, so a reader need not test for
    // it.
    out["outgoing"] = nullptr;
    if (director.isInTransition()) {
        // The cast holds because the director's running scene is the TransitionScene while
        // isInTransition() is true.
        auto* transition = static_cast<engine::TransitionScene*>(director.getRunningScene());
        if (engine::Scene* out_ = transition->getOutScene()) out["outgoing"] = dumpNode(*out_);
    }
    return out;
}

bool writeSceneDump(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // When the file did not open, the tree is not built at all, and the test below reports the
    // failure.
    if (file) file << dumpRunningScene().dump(1) << "\n";
    if (!file) {
        engine::logWarning("dump: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
