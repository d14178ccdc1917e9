// SdlRenderer: draws a draw list with SDL2's 2D renderer. Each batch of the list (consecutive quads
// sharing texture, blend mode and clip) becomes one SDL_RenderGeometry call. Design coordinates
// (y up) are mapped to pixels through the show-all viewport; everything is clipped to the design
// area, so the borders stay black. Textures are uploaded on first use and again when their pixels
// change; they are freed when the engine's texture goes away.
// Internal to the SDL backends: SoftwareTarget and WindowTarget use it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Viewport.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class SdlRenderer : public Texture::Observer {
  public:
    /// Draws with `renderer`, which the caller owns and must keep alive longer than this object.
    SdlRenderer(SDL_Renderer* renderer, bool smoothScaling);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the output to black and draws the list inside the viewport's design area.
    void draw(const DrawList& list, const Viewport& viewport);
    unsigned getDrawCalls() const { return drawCalls_; }
    /// Bytes of the textures this renderer holds (four a pixel).
    size_t getUploadedBytes() const { return uploadedBytes_; }
    /// The design area of what was drawn last, resampled to the design size.
    Image readDesignArea(const Viewport& viewport) const;

    void textureDestroyed(uint64_t id) override;

  private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        size_t bytes = 0;
    };
    SDL_Texture* textureFor(const Texture& texture);
    SDL_Rect designAreaPixels(const Viewport& viewport) const;
    SDL_Rect clipPixels(const Rect& designRect, const Viewport& viewport) const;

    SDL_Renderer* renderer_;
    bool smoothScaling_;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    size_t uploadedBytes_ = 0;
    unsigned drawCalls_ = 0;
    bool drawFailureLogged_ = false;
};

}  // namespace engine
