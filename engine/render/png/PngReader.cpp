/*
 * Turns PNG bytes into four-byte RGBA pixels, with libpng writing directly into the image's own
 * rows. readPng() loads a file and hands it to decodePng(), which sets up libpng and the jump
 * target, then lets decode() do the reading. An error inside libpng jumps back to decodePng(), and
 * the shared Decoder releases everything on whichever path is taken.
 */
#include "engine/render/png/PngReader.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr png_uint_32 kMaxSide = Image::kMaxSide;

struct Decoder {
    const uint8_t* data = nullptr;
    size_t size = 0, at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    std::vector<png_bytep> rows;
    // Runs on success and failure alike. The info pointer is null if its creation failed, and
    // libpng is then given no info to free.
    ~Decoder() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// libpng reads through this from the bytes in memory; reading past their end is an error.
void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* d = static_cast<Decoder*>(png_get_io_ptr(png));
    // Compares with what is left, not at + count, which could wrap; at never passes size, so the
    // subtraction cannot.
    if (count > d->size - d->at) png_error(png, "cut short");
    std::memcpy(out, d->data + d->at, count);
    d->at += count;
}

// Broken files end the decoding through libpng's long jump, quietly: callers say what failed.
[[noreturn]] void stopDecoding(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// Keep no local here that owns memory across a libpng call: an error jumps out of this function
// without running destructors.
bool decode(Decoder& d) {
    png_set_read_fn(d.png, &d, readBytes);
    png_set_user_limits(d.png, kMaxSide, kMaxSide);
    png_read_info(d.png, d.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(d.png, d.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    // Keeps the high byte of each sample, so 0x12ff becomes 0x12.
    if (depth == 16) png_set_strip_16(d.png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(d.png);
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(d.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d.png);
    png_set_filler(d.png, 0xff, PNG_FILLER_AFTER);  // no-op where there is alpha already
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    // Asked after the update, so it counts the converted row: 10 pixels must give 40 bytes. Any
    // other layout would not fit the rows of the image.
    if (png_get_rowbytes(d.png, d.info) != static_cast<size_t>(width) * 4) return false;
    d.image = Image(static_cast<int>(width), static_cast<int>(height));
    d.rows.resize(height);
    // These pointers lead into the image's buffer, so the image must not be replaced or resized
    // until the reading is done.
    for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = d.image.at(0, static_cast<int>(y));
    png_read_image(d.png, d.rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels fails too.
    png_read_end(d.png, nullptr);
    return true;
}

}  // namespace

std::optional<Image> decodePng(const uint8_t* data, size_t size) {
    if (!isPng(data, size)) return std::nullopt;
    // Everything that lives across the long jump is on the heap, reached through this one pointer.
    const auto d = std::make_unique<Decoder>();
    d->data = data;
    d->size = size;
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopDecoding, ignoreWarning);
    if (!d->png) return std::nullopt;
    d->info = png_create_info_struct(d->png);
    if (!d->info) return std::nullopt;
    // Returns 0 when first called; a libpng error comes back here with 1.
    if (setjmp(png_jmpbuf(d->png))) return std::nullopt;
    if (!decode(*d)) return std::nullopt;
    return std::move(d->image);
}

std::optional<Image> readPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    // The file was opened at its end, so the position is its size. The lower bound is the length
    // of the PNG signature, and it also catches the -1 of a failed tellg().
    if (size < 8 || size > INT32_MAX) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return decodePng(bytes.data(), bytes.size());
}

}  // namespace engine
