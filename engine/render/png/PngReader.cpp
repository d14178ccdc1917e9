#include "engine/render/png/PngReader.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr png_uint_32 kMaxSide = 16384;

struct Decoder {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    std::vector<png_bytep> rows;
    ~Decoder() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

// Broken files end the decoding through libpng's long jump, quietly: callers say what failed.
[[noreturn]] void stopDecoding(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

bool decode(Decoder& d) {
    png_init_io(d.png, d.file);
    png_set_sig_bytes(d.png, 8);
    png_set_user_limits(d.png, kMaxSide, kMaxSide);
    png_read_info(d.png, d.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(d.png, d.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    if (depth == 16) png_set_strip_16(d.png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(d.png);
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(d.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d.png);
    png_set_filler(d.png, 0xff, PNG_FILLER_AFTER);  // no-op where there is alpha already
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != static_cast<size_t>(width) * 4) return false;
    d.image = Image(static_cast<int>(width), static_cast<int>(height));
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = d.image.at(0, static_cast<int>(y));
    png_read_image(d.png, d.rows.data());
    png_read_end(d.png, nullptr);
    return true;
}

bool signatureOf(std::FILE* file) {
    png_byte signature[8];
    return std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
           png_sig_cmp(signature, 0, sizeof signature) == 0;
}

}  // namespace

bool hasPngSignature(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool png = signatureOf(file);
    std::fclose(file);
    return png;
}

std::optional<std::pair<int, int>> readPngSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // The signature, then the IHDR chunk's length and type, then the width and height, big-endian.
    png_byte head[24];
    bool ok = std::fread(head, 1, sizeof head, file) == sizeof head && png_sig_cmp(head, 0, 8) == 0;
    std::fclose(file);
    if (!ok) return std::nullopt;
    auto word = [&head](int at) {
        return (png_uint_32(head[at]) << 24) | (png_uint_32(head[at + 1]) << 16) |
               (png_uint_32(head[at + 2]) << 8) | png_uint_32(head[at + 3]);
    };
    png_uint_32 w = word(16), h = word(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

std::optional<Image> readPng(const std::string& path) {
    // Everything that lives across the long jump is on the heap, reached through this one pointer.
    const auto d = std::make_unique<Decoder>();
    d->file = std::fopen(path.c_str(), "rb");
    if (!d->file || !signatureOf(d->file)) return std::nullopt;
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopDecoding, ignoreWarning);
    if (!d->png) return std::nullopt;
    d->info = png_create_info_struct(d->png);
    if (!d->info) return std::nullopt;
    if (setjmp(png_jmpbuf(d->png))) return std::nullopt;
    if (!decode(*d)) return std::nullopt;
    return std::move(d->image);
}

}  // namespace engine
