/*
 * Gathers texture, backend and process memory counts into one plain struct. The totals come
 * straight from the texture class, the cache and the backend, while the share used on stage is
 * found by walking node trees and collecting texture pointers in a set. Nothing is kept between
 * calls, so each measurement walks the trees again.
 */
#include "desktop/MemoryFigures.h"

#include <unistd.h>

#include <fstream>
#include <unordered_set>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/render/Label.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace desktop {

namespace {

// The set makes a texture shared by many nodes count once: ten sprites cut from one sheet add its
// bytes a single time. Nodes without a texture add nothing, but their children are still visited.
void collectTextures(const engine::Node& node, std::unordered_set<const engine::Texture*>& found) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture())
        found.insert(sprite->getTexture());
    if (auto* label = dynamic_cast<const engine::Label*>(&node); label && label->getTexture())
        found.insert(label->getTexture());
    for (engine::Node* child : node.getChildren()) collectTextures(*child, found);
}

size_t residentMemory() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The kernel gives the second statm field in pages, so 1000 pages of 4096 bytes become
    // 4,096,000 bytes.
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

MemoryFigures measureMemory() {
    auto& director = engine::Director::instance();
    MemoryFigures out;
    out.textures = engine::Texture::getResidentCount();
    out.textureBytes = engine::Texture::getResidentBytes();
    std::unordered_set<const engine::Texture*> used;
    if (engine::Scene* running = director.getRunningScene()) collectTextures(*running, used);
    // During a transition the running scene is the TransitionScene itself, which the cast relies
    // on. Its two scenes are walked by hand, and the set absorbs any overlap with the walk above.
    if (director.isInTransition()) {
        auto* transition = static_cast<engine::TransitionScene*>(director.getRunningScene());
        if (engine::Scene* in = transition->getInScene()) collectTextures(*in, used);
        if (engine::Scene* out_ = transition->getOutScene()) collectTextures(*out_, used);
    }
    for (const engine::Texture* texture : used) out.sceneTextureBytes += texture->getImage().pixels.size();
    out.unusedTextureBytes = engine::TextureCache::instance().getUnusedBytes();
    if (engine::RenderBackend* backend = director.getRenderBackend())
        out.uploadedBytes = backend->getUploadedTextureBytes();
    out.residentBytes = residentMemory();
    return out;
}

nlohmann::json toJson(const MemoryFigures& f) {
    return {{"textures", f.textures},
            {"textureBytes", f.textureBytes},
            {"sceneTextureBytes", f.sceneTextureBytes},
            {"unusedTextureBytes", f.unusedTextureBytes},
            {"uploadedTextureBytes", f.uploadedBytes},
            {"residentBytes", f.residentBytes}};
}

}  // namespace desktop
