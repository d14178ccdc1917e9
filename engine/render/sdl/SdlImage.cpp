// Image decoding and PNG writing: PNGs decoded by libpng directly (PngReader), JPEG and BMP and the
// writing through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/PngChunks.h"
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
    // Only the formats whose header states the size of what their decoder makes are decoded, each
    // by its own decoder. Any other would make its pixels before they could be measured, through
    // decoders the book never needs (SVG, TIFF, XCF, ...); a GIF's frames may be larger than the
    // screen its header states.
    auto dimensions = readImageDimensions(bytes.data(), bytes.size());
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const char* format = !dimensions || !source ? nullptr
                         : IMG_isPNG(source)    ? "PNG"
                         : IMG_isJPG(source)    ? "JPG"
                         : IMG_isBMP(source)    ? "BMP"
                                                : nullptr;
    if (!format) {
        if (source) SDL_RWclose(source);
        if (problem) *problem = "not a PNG, JPEG or BMP picture with a whole header";
        return std::nullopt;
    }
    // The pixels of a huge picture would not fit in memory: refused by what its header says.
    if (beyondLimit(dimensions->width, dimensions->height, problem)) {
        SDL_RWclose(source);
        return std::nullopt;
    }
    // The PNG decoder would read a cut file's missing end from a stale buffer, possibly for good.
    if (std::strcmp(format, "PNG") == 0 && !pngChunksLieWhole(bytes.data(), bytes.size())) {
        if (problem) *problem = "a PNG whose chunks run past the end of the file";
        SDL_RWclose(source);
        return std::nullopt;
    }
    // PNGs, nearly all the book's pictures, are decoded by libpng straight into the image's pixels.
    if (std::strcmp(format, "PNG") == 0) {
        SDL_RWclose(source);
        return decodePng(bytes.data(), bytes.size());
    }
    SDL_Surface* loaded = IMG_LoadTyped_RW(source, 1, format);
    if (!loaded) return std::nullopt;
    // Measured again once decoded, should the decoder have read another size than the header.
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
        logWarning("cannot write an empty image: %s", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) logWarning("cannot write PNG: %s (%s)", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace engine
