// TextureCache: the textures loaded from files, keyed by full path. The cache holds one reference
// to each; a texture that only the cache holds (reference count 1) is unused and can be purged.
#pragma once

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
  public:
    /// The cache of the run, made on first use.
    static TextureCache& instance();
    /// Drops the cache and its references; the next instance() makes a new one (tests).
    static void resetInstance();

    /// The cached texture for this path, loading it on first use; null (and one log line with the
    /// path) when the file is missing or does not decode.
    Texture* addImage(const std::string& fullPath);
    /// Caches a texture under a key (replacing any texture cached under it).
    void addTexture(Texture* texture, const std::string& key);
    /// The cached texture, or null; never loads.
    Texture* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }
    /// Bytes of the pixels of the textures that nothing but the cache holds (what a purge would free).
    size_t getUnusedBytes() const;

  private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
