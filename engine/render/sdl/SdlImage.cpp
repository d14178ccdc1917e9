// Image decoding and PNG writing: PNG files decoded by libpng directly (PngReader), other formats
// and writing through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/png/PngReader.h"

namespace engine {

namespace {
/// Whether a picture of this size is beyond the limit; `problem` then says so.
bool beyondLimit(uint32_t width, uint32_t height, std::string* problem) {
    if (width <= Image::kMaxSide && height <= Image::kMaxSide) return false;
    if (problem)
        *problem = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                   std::to_string(Image::kMaxSide) + " x " + std::to_string(Image::kMaxSide);
    return true;
}
}  // namespace

std::optional<Image> Image::load(const std::string& path, std::string* problem) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || size > INT32_MAX) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    // The pixels of a huge picture would not fit in memory: refused by what its header says.
    auto dimensions = readImageDimensions(bytes.data(), bytes.size());
    if (dimensions && beyondLimit(dimensions->width, dimensions->height, problem)) return std::nullopt;
    if (isPng(bytes.data(), bytes.size())) return decodePng(bytes.data(), bytes.size());
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) return std::nullopt;
    // A format whose header is not read here is measured once decoded.
    if (beyondLimit(static_cast<uint32_t>(loaded->w), static_cast<uint32_t>(loaded->h), problem)) {
        SDL_FreeSurface(loaded);
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        log("cannot write an empty image: %s", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) log("cannot write PNG: %s (%s)", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace engine
