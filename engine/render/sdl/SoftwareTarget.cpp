/*
 * Draws lists into a surface in memory and reads the pixels back. create makes the surface, a
 * software renderer on it and the drawer for that renderer, and gives null if SDL fails on the
 * way, so a finished target has all three. present refreshes the viewport and passes the list to
 * the drawer, and captureDesignArea reads with that same viewport. readPixel and capture go
 * straight to the surface's memory instead.
 */
#include "engine/render/sdl/SoftwareTarget.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {

struct SoftwareTarget::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    // Undoes creation in reverse, since the renderer draws into the surface. It also runs when
    // create gives up halfway, hence the null checks.
    ~Impl() {
        drawer.reset();  // frees its textures while the renderer still exists
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

std::unique_ptr<SoftwareTarget> SoftwareTarget::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("cannot make a %dx%d software target", width, height);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface) {
        // A new surface is zero-filled, meaning transparent; after this fill a read before the
        // first present gives opaque black.
        SDL_FillRect(impl->surface, nullptr,
                     SDL_MapRGBA(impl->surface->format, 0, 0, 0, 255));  // as presented
        impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    }
    // Covers both failures, as the renderer also stays null when there was no surface to put it
    // on.
    if (!impl->renderer) {
        logWarning("cannot make a %dx%d software target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    impl->drawer = std::make_unique<SdlRenderer>(impl->renderer, false);
    // The constructor is private, so make_unique cannot call it.
    auto target = std::unique_ptr<SoftwareTarget>(new SoftwareTarget(std::move(impl)));
    return target;
}

SoftwareTarget::SoftwareTarget(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // Gives captureDesignArea a viewport to work with even before the first present.
    viewport_ =
        Viewport::showAll(Director::instance().getDesignResolution(),
                          {static_cast<float>(impl_->surface->w), static_cast<float>(impl_->surface->h)});
}

SoftwareTarget::~SoftwareTarget() = default;

int SoftwareTarget::getWidth() const {
    return impl_->surface->w;
}

int SoftwareTarget::getHeight() const {
    return impl_->surface->h;
}

void SoftwareTarget::present(const DrawList& list) {
    viewport_ = Viewport::showAll(Director::instance().getDesignResolution(),
                                  {static_cast<float>(getWidth()), static_cast<float>(getHeight())});
    impl_->drawer->draw(list, viewport_);
}

unsigned SoftwareTarget::getDrawCalls() const {
    return impl_->drawer->getDrawCalls();
}

// Coordinates outside the target give transparent black instead of reading past the surface.
Color4B SoftwareTarget::readPixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return Color4B{0, 0, 0, 0};
    // The pitch is the row length in bytes and may include padding, so the row is found in bytes
    // first and then indexed in 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Copies the whole target, borders included. Going through readPixel turns the surface's ARGB
// values into the image's R, G, B, A bytes.
Image SoftwareTarget::capture() const {
    Image image(getWidth(), getHeight());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Color4B c = readPixel(x, y);
            uint8_t* d = image.at(x, y);
            d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
        }
    return image;
}

Image SoftwareTarget::captureDesignArea() const {
    return impl_->drawer->readDesignArea(viewport_);
}

size_t SoftwareTarget::getUploadedTextureBytes() const {
    return impl_->drawer->getUploadedBytes();
}

}  // namespace engine
