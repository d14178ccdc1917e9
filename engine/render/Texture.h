// Texture: a picture the renderer can draw from, kept in memory as an Image (straight alpha, see
// Image.h) and uploaded by each backend on first use. Textures are reference counted; the texture
// cache (TextureCache.h) holds one reference to each texture it loaded.
//
// Alpha convention of the whole render module: straight (non-premultiplied) alpha everywhere.
// Texture pixels, vertex colours and the blend modes (SDL_BLENDMODE_BLEND for BlendMode::Alpha,
// SDL_BLENDMODE_ADD for BlendMode::Additive) all assume colour channels that are not multiplied by
// alpha; opacity and tint reach the pixels through the vertex colours.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class Texture : public Ref {
  public:
    /// A texture of the image; `path` names it in logs and dumps (may be empty).
    static Texture* createWithImage(Image image, const std::string& path = "");
    /// Loads a picture; null and one log line with the path when it is missing or does not decode.
    static Texture* createWithFile(const std::string& fullPath);
    ~Texture() override;

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    /// Size in design points (one point per pixel).
    Size getContentSize() const {
        return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
    }
    const std::string& getPath() const { return path_; }
    const Image& getImage() const { return image_; }

    /// Replaces the pixels (a label's text changed); backends upload them again.
    void updateImage(Image image);
    /// Changes with every updateImage, so backends know when their copy is stale.
    unsigned getVersion() const { return version_; }
    /// Unique for the life of the program (addresses can be reused, ids are not).
    uint64_t getId() const { return id_; }

    /// Bytes of pixels that the textures alive now hold in memory (four a pixel), and their number.
    static size_t getResidentBytes();
    static size_t getResidentCount();

    /// Whether a texture at this address exists now: a draw list drawn again later (a screenshot)
    /// may name textures whose nodes have gone since.
    static bool isAlive(const Texture* texture);

    /// Backends that keep copies of textures hear when a texture goes away.
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void textureDestroyed(uint64_t id) = 0;
    };
    static void addObserver(Observer* observer);
    static void removeObserver(Observer* observer);

    Texture();
    bool init(Image image, const std::string& path);

  private:
    Image image_;
    std::string path_;
    unsigned version_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine
