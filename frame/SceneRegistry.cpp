/*
 * Keeps two independent maps of creator functions, one by number and one by name, behind a single
 * lazily made instance. Creators are registered first; the create calls look one up and run it.
 */
#include "frame/SceneRegistry.h"

#include <memory>

#include "engine/core/Log.h"

namespace {
// A function-local static exists from the first call on, even when that call comes from another
// file's static initialiser.
std::unique_ptr<SceneRegistry>& slot() {
    static std::unique_ptr<SceneRegistry> instance;
    return instance;
}
}  // namespace

SceneRegistry& SceneRegistry::instance() {
    if (!slot()) slot().reset(new SceneRegistry());
    return *slot();
}

void SceneRegistry::resetInstance() {
    // References obtained earlier from instance() dangle after this.
    slot().reset();
}

void SceneRegistry::add(int index, Creator creator) {
    // Null is never stored, so create() can call what it finds without a check.
    if (creator)
        byIndex_[index] = creator;
    else
        byIndex_.erase(index);
}

void SceneRegistry::addNamed(const std::string& name, Creator creator) {
    if (creator)
        byName_[name] = creator;
    else
        byName_.erase(name);
}

engine::Scene* SceneRegistry::create(int index) const {
    auto it = byIndex_.find(index);
    if (it == byIndex_.end()) {
        engine::logWarning("no scene is built for number %d", index);
        return nullptr;
    }
    return it->second();
}

engine::Scene* SceneRegistry::createNamed(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        engine::logWarning("no scene is built for name %s", name.c_str());
        return nullptr;
    }
    return it->second();
}
