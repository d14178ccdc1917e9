// Image: decoded pixels in memory, RGBA8 in byte order R, G, B, A, rows from the top, straight
// (non-premultiplied) alpha. Decoding and PNG writing live in sdl/SdlImage.cpp: PNGs through libpng
// (png/PngReader), the other formats and the writing through SDL2_image.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    /// A transparent image of the given size.
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }

    /// The largest width and height a picture may have. The book's largest pictures are sheet
    /// textures of 2048 x 1792 and its backgrounds 1024 x 768; 4096 leaves room for twice as much
    /// and is the texture size most tablets' GPUs take, while one picture stays under 64 MiB.
    static constexpr uint32_t kMaxSide = 4096;

    /// Decodes a PNG, JPEG or BMP file. Returns nothing when the file is missing or does not decode;
    /// refused before decoding, with `problem` saying why: another format, a header stating a size
    /// beyond kMaxSide, a PNG whose chunks run past its end. It logs nothing, so callers can say
    /// what they were loading.
    static std::optional<Image> load(const std::string& path, std::string* problem = nullptr);
    /// The image resampled to w x h by nearest neighbour (pixel centres onto pixel centres).
    Image resizedNearest(int w, int h) const;
    /// The image upside down (GL reads rows from the bottom).
    void flipRows();
    /// Writes the image as a PNG; false (and one log line) when it cannot.
    bool savePng(const std::string& path) const;
};

}  // namespace engine
