/*
 * Loads a PNG and hands its pixels to SDL as the window's icon.
 */
#include "desktop/WindowIcon.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace desktop {

bool setWindowIcon(SDL_Window* window, const std::string& pngPath) {
    std::optional<engine::Image> icon = engine::Image::load(pngPath);
    if (!icon || icon->empty()) {
        engine::logWarning("host: cannot read the window icon %s", pngPath.c_str());
        return false;
    }
    // The surface borrows the image's pixels without copying them, so icon has to outlive it. A
    // row is four bytes per pixel: 256 bytes for a width of 64.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height,
                                                              32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace desktop
