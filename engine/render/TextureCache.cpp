#include "engine/render/TextureCache.h"

#include <memory>
#include <vector>

#include "engine/render/ImagePrefetcher.h"

namespace engine {
namespace {
std::unique_ptr<TextureCache>& slot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}
}  // namespace

TextureCache& TextureCache::instance() {
    if (!slot()) slot().reset(new TextureCache());
    return *slot();
}

void TextureCache::resetInstance() {
    slot().reset();
}

Texture* TextureCache::addImage(const std::string& fullPath) {
    if (auto it = textures_.find(fullPath); it != textures_.end()) return it->second.get();
    // A picture decoded ahead on the prefetcher's worker is the same as one decoded now.
    std::optional<Image> decoded = ImagePrefetcher::instance().take(fullPath);
    Texture* texture =
        decoded ? Texture::createWithImage(std::move(*decoded), fullPath) : Texture::createWithFile(fullPath);
    if (!texture) return nullptr;
    textures_[fullPath] = texture;
    return texture;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (!texture) return;
    textures_[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    // A texture only the cache holds has one reference; an autoreleased texture still pending in
    // the pool is in use by whoever is about to take it, and has two.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

size_t TextureCache::getUnusedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_)
        if (texture->referenceCount() == 1) bytes += texture->getImage().pixels.size();
    return bytes;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
