/*
 * Replays a draw list through SDL's geometry calls, batch by batch. For each batch, draw() works
 * out the pixel rectangles it may touch, gets the SDL texture from a cache keyed by texture id,
 * converts the quads to window vertices and submits them once per rectangle. The cache follows the
 * engine's textures: a changed version uploads again, and the observer callback drops an entry
 * when its texture is destroyed. readDesignArea() expects the viewport of the preceding draw(),
 * since it reads the same rectangle back.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
SDL_BlendMode sdlBlend(BlendMode mode) {
    // Straight alpha: BLEND is src*a + dst*(1-a); ADD is src*a + dst.
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
// Halves round away from zero, so 10.5 gives 11. Clips and the design area both use this, so equal
// edges land on the same pixel.
int roundPixel(float v) {
    return static_cast<int>(std::lround(v));
}
// Texture coordinates that land on a texel edge are nudged up a ten-thousandth of a texel
// so that a renderer truncating u * width to whole texels (SDL's software renderer does) gets the
// intended edge instead of the texel before it (0.42f * 100 is 41.99999).
float snapToTexel(float uv, int size) {
    // For 0.42f and 100 texels the nearest edge is 42 and the gap is under 1e-3, so the result is
    // 42.0001 / 100. A coordinate in mid-texel, such as 41.5, comes back unchanged.
    double texel = static_cast<double>(uv) * size;
    double nearest = std::round(texel);
    if (nearest <= 0 || nearest >= size) return uv;  // 0 and 1 are exact; SDL refuses beyond them
    if (std::abs(texel - nearest) < 1e-3) return static_cast<float>((nearest + 1e-4) / size);
    return uv;
}
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    // Rectangles that do not meet give a zero-sized one, which draw() later removes.
    if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{a.x, a.y, 0, 0};
    return out;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool smoothScaling)
    : renderer_(renderer), smoothScaling_(smoothScaling) {
    Texture::addObserver(this);
}

SdlRenderer::~SdlRenderer() {
    // Unregistered before the textures are freed, so no callback can reach a half-destroyed cache.
    Texture::removeObserver(this);
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
}

void SdlRenderer::textureDestroyed(uint64_t id) {
    // Looked up with find() because the id may belong to a texture never drawn here; indexing
    // would add an entry for it.
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    uploadedBytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

// Returns the cached SDL texture, creating or refreshing it as needed; the cache keeps ownership.
// Null means that creation failed, and the batch is then skipped.
SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    Uploaded& entry = textures_[texture.getId()];
    const Image& image = texture.getImage();
    if (entry.texture && entry.version == texture.getVersion()) return entry.texture;
    if (entry.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
        // An SDL texture cannot change size, so a new size needs a new texture. With the same
        // size, only the pixels are replaced below.
        if (w != image.width || h != image.height) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
            uploadedBytes_ -= entry.bytes;
            entry.bytes = 0;
        }
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height);
        if (!entry.texture) {
            logWarning("cannot create a %dx%d texture for %s: %s", image.width, image.height,
                       texture.getPath().c_str(), SDL_GetError());
            // Removes the empty entry, so a later draw tries again. The reference `entry` is dead
            // from here on.
            textures_.erase(texture.getId());
            return nullptr;
        }
        SDL_SetTextureScaleMode(entry.texture, smoothScaling_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        entry.bytes = static_cast<size_t>(image.width) * image.height * 4;
        uploadedBytes_ += entry.bytes;
    }
    SDL_UpdateTexture(entry.texture, nullptr, image.pixels.data(), image.width * 4);
    entry.version = texture.getVersion();
    return entry.texture;
}

// Rounds both edges and subtracts, instead of rounding the width. With an offset of 10.4 and a
// scaled width of 100.3, the edges are 10 and 111, so the width is 101 and the right edge stays
// where it belongs.
SDL_Rect SdlRenderer::designAreaPixels(const Viewport& viewport) const {
    int x0 = roundPixel(viewport.offsetX), y0 = roundPixel(viewport.offsetY);
    int x1 = roundPixel(viewport.offsetX + viewport.design.width * viewport.scale);
    int y1 = roundPixel(viewport.offsetY + viewport.design.height * viewport.scale);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect SdlRenderer::clipPixels(const Rect& designRect, const Viewport& viewport) const {
    // Design y points up and window y down, so the top left corner takes the largest design y.
    Vec2 topLeft = viewport.designToWindow({designRect.minX(), designRect.maxY()});
    Vec2 bottomRight = viewport.designToWindow({designRect.maxX(), designRect.minY()});
    int x0 = roundPixel(topLeft.x), y0 = roundPixel(topLeft.y);
    int x1 = roundPixel(bottomRight.x), y1 = roundPixel(bottomRight.y);
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return intersect(clip, designAreaPixels(viewport));
}

void SdlRenderer::draw(const DrawList& list, const Viewport& viewport) {
    drawCalls_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const SDL_Rect designArea = designAreaPixels(viewport);
    const auto& quads = list.quads();
    const auto& clips = list.clips();
    std::vector<SDL_Rect> pieces;
    for (const DrawBatch& batch : list.batches()) {
        // SDL clips to one rectangle at a time, so a region's batch is drawn once per piece of it.
        pieces.clear();
        if (batch.clip < 0) {
            // A negative clip index means no clip, which still confines the batch to the design
            // area.
            pieces.push_back(designArea);
        } else if (int region = list.clipRegion(batch.clip); region < 0) {
            pieces.push_back(clipPixels(clips[batch.clip], viewport));
        } else {
            // The pieces are drawn separately, so blended quads would be laid down twice wherever
            // two of them overlapped.
            for (const Rect& r : list.regions()[region])
                pieces.push_back(clipPixels(clips[batch.clip].intersection(r), viewport));
        }
        std::erase_if(pieces, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
        // Leaving here also spares a fully clipped batch its texture upload.
        if (pieces.empty()) continue;
        SDL_Texture* texture = nullptr;
        if (batch.texture && !Texture::isAlive(batch.texture)) continue;  // a stale list drawn again
        if (batch.texture) {
            texture = textureFor(*batch.texture);
            if (!texture) continue;
            // Set for every batch, because the same texture may be drawn with another blend mode
            // in the next one.
            SDL_SetTextureBlendMode(texture, sdlBlend(batch.blend));
        }
        // Geometry without a texture takes its blend mode from the renderer, which was set to none
        // for the clear.
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));

        vertices_.clear();
        indices_.clear();
        // With a size of 1, snapToTexel() returns every coordinate as it is, which suits quads
        // without a texture.
        int texW = batch.texture ? batch.texture->getPixelsWide() : 1;
        int texH = batch.texture ? batch.texture->getPixelsHigh() : 1;
        for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            // Indices count from the start of the batch's vertices: the second quad has base 4, so
            // an upright one adds 4, 5, 7, 5, 6, 7.
            int base = static_cast<int>(vertices_.size());
            for (const DrawVertex& v : quads[q].vertices) {
                Vec2 p = viewport.designToWindow(v.position);
                vertices_.push_back(
                    SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                               SDL_FPoint{snapToTexel(v.uv.x, texW), snapToTexel(v.uv.y, texH)}});
            }
            // Triangles BL-BR-TL and BR-TR-TL: sharing the BR-TL diagonal lets SDL's software renderer
            // recognise an axis-aligned quad and copy it texel-exactly instead of rasterising it. That
            // copy cannot turn texture coordinates by 90 degrees, so a rotated sheet frame is split
            // along the other diagonal, which SDL always rasterises.
            const DrawVertex* qv = quads[q].vertices;
            // The corners run BL, BR, TR, TL. Upright means that v is constant along the bottom
            // edge and u along the left one; a quarter turn swaps the two.
            bool uvUpright = qv[0].uv.y == qv[1].uv.y && qv[0].uv.x == qv[3].uv.x;
            static constexpr int kCopyable[6] = {0, 1, 3, 1, 2, 3};
            static constexpr int kRasterised[6] = {0, 1, 2, 0, 2, 3};
            for (int i : uvUpright ? kCopyable : kRasterised) indices_.push_back(base + i);
        }
        for (const SDL_Rect& piece : pieces) {
            SDL_RenderSetClipRect(renderer_, &piece);
            if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                                   indices_.data(), static_cast<int>(indices_.size())) != 0) {
                if (!drawFailureLogged_)
                    logWarning("draw call failed: %s", SDL_GetError());  // once, not every frame
                drawFailureLogged_ = true;
                continue;
            }
            // Counts successful submissions, so a batch clipped to three pieces adds up to three.
            ++drawCalls_;
        }
    }
    // The renderer belongs to the caller, so the last piece's clip is not left on it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL queues its commands; this makes it carry them out now.
    SDL_RenderFlush(renderer_);
}

Image SdlRenderer::readDesignArea(const Viewport& viewport) const {
    SDL_Rect area = designAreaPixels(viewport);
    if (area.w <= 0 || area.h <= 0) return {};
    Image read(area.w, area.h);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, read.pixels.data(), area.w * 4) != 0) {
        logWarning("cannot read the frame back: %s", SDL_GetError());
        return {};
    }
    // The result has the design size whatever the window's: a 480x320 design shown at scale 2 is
    // read as 960x640 and reduced to 480x320.
    return read.resizedNearest(roundPixel(viewport.design.width), roundPixel(viewport.design.height));
}

}  // namespace engine
