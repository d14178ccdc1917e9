// The PNG reader against files of every colour type, depth and interlacing libpng writes, and
// against broken files: it must give the pixels SDL_image gave (straight RGBA, no gamma) or nothing.
#include <png.h>

#include <cstdio>
#include <fstream>

#include "engine/render/png/PngReader.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

/// Writes a 3 x 2 PNG of the given kind; `row(y)` gives the packed bytes of row y.
void writeKind(const std::string& path, int colour, int depth, bool interlaced,
               const std::vector<std::vector<uint8_t>>& rows, const std::vector<png_color>& palette = {},
               const std::vector<png_byte>& transparency = {}) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // The size is fixed, so rows must hold two entries, each with three packed pixels: 12 bytes
    // for 8-bit RGBA, 24 for 16-bit RGBA, a single byte for 1-bit grey.
    png_set_IHDR(png, info, 3, 2, depth, colour, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // Gives one alpha per palette entry. The last argument would be the transparent colour of a
    // picture without a palette, so this helper supports transparency for palettes only.
    if (!transparency.empty())
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    png_set_gAMA(png, info, 1.0 / 1.8);  // a gamma chunk the reader must not apply
    // Writes the chunks that come before the pixels, so palette, transparency and gamma have to be
    // set by now.
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    // libpng asks for non-const rows but only reads them here; the pointers lead into rows, which
    // must stay alive until the image is written.
    for (const auto& r : rows) pointers.push_back(const_cast<png_bytep>(r.data()));
    // Goes through the Adam7 passes by itself when the file is interlaced, so callers give whole
    // rows in either case.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushes the file, which the tests read back straight after this call.
    std::fclose(file);
}

class PngReading : public RenderTest {};

TEST_F(PngReading, EveryKindGivesStraightRgba) {
    struct Case {
        const char* name;
        int colour, depth;
        bool interlaced;
        std::vector<std::vector<uint8_t>> rows;
        Color4B firstPixel, lastPixel;  // (0, 0) and (2, 1)
    };
    // The expected pixels show the conversion rules. Sixteen-bit samples shrink to eight bits,
    // 0x1234 to 0x12 and 0x9abc to 0x9a. One-bit grey is packed from the high bit, so 0b00100000
    // lights the third pixel, and a set bit widens to 255. Grey is repeated into red, green and
    // blue, and kinds without alpha become opaque. The last grey_alpha pixel keeps its 250 at
    // alpha 0, so colour is not multiplied by alpha, and grey 60 stays 60 in spite of the gamma
    // chunk.
    const std::vector<Case> cases = {
        {"rgba",
         PNG_COLOR_TYPE_RGBA,
         8,
         false,
         {{10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 200, 100, 50, 128}},
         {10, 20, 30, 40},
         {200, 100, 50, 128}},
        {"rgba_interlaced",
         PNG_COLOR_TYPE_RGBA,
         8,
         true,
         {{10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 200, 100, 50, 128}},
         {10, 20, 30, 40},
         {200, 100, 50, 128}},
        {"rgb",
         PNG_COLOR_TYPE_RGB,
         8,
         false,
         {{1, 2, 3, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 7, 8, 9}},
         {1, 2, 3, 255},
         {7, 8, 9, 255}},
        {"rgba16",
         PNG_COLOR_TYPE_RGBA,
         16,
         false,
         {{0xff, 0x00, 0x80, 0x00, 0x00, 0x00, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0x80, 0x00}},
         {255, 128, 0, 255},
         {0x12, 0x56, 0x9a, 0x80}},
        {"grey",
         PNG_COLOR_TYPE_GRAY,
         8,
         false,
         {{60, 0, 0}, {0, 0, 250}},
         {60, 60, 60, 255},
         {250, 250, 250, 255}},
        {"grey1",
         PNG_COLOR_TYPE_GRAY,
         1,
         false,
         {{0b10000000}, {0b00100000}},
         {255, 255, 255, 255},
         {255, 255, 255, 255}},
        {"grey_alpha",
         PNG_COLOR_TYPE_GRAY_ALPHA,
         8,
         false,
         {{60, 30, 0, 0, 0, 0}, {0, 0, 0, 0, 250, 0}},
         {60, 60, 60, 30},
         {250, 250, 250, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = path(std::string(c.name) + ".png");
        writeKind(file, c.colour, c.depth, c.interlaced, c.rows);
        std::optional<Image> image = readPng(file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        // The first and the last pixel together catch a wrong row length or row order, which the
        // first alone would not show.
        const uint8_t* first = image->at(0, 0);
        const uint8_t* last = image->at(2, 1);
        EXPECT_EQ((Color4B{first[0], first[1], first[2], first[3]}), c.firstPixel);
        EXPECT_EQ((Color4B{last[0], last[1], last[2], last[3]}), c.lastPixel);
    }
}

TEST_F(PngReading, PalettesAndTheirTransparencyBecomeRgba) {
    std::string file = path("palette.png");
    // Two colours but only one alpha: index 0 is red with alpha 100, while index 1 lies past the
    // end of the transparency list and must come out opaque.
    writeKind(file, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1, 1}, {1, 1, 0}}, {{255, 0, 0}, {0, 0, 255}},
              {100});
    std::optional<Image> image = readPng(file);
    ASSERT_TRUE(image);
    const uint8_t* red = image->at(0, 0);
    const uint8_t* blue = image->at(1, 0);
    EXPECT_EQ((Color4B{red[0], red[1], red[2], red[3]}), (Color4B{255, 0, 0, 100}));
    EXPECT_EQ((Color4B{blue[0], blue[1], blue[2], blue[3]}), (Color4B{0, 0, 255, 255}));
    // Image::load reads PNGs the same way.
    std::optional<Image> loaded = Image::load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels, image->pixels);
}

TEST_F(PngReading, BrokenFilesGiveNothing) {
    std::string good = writeSolidPng("good.png", 40, 30, kRed);
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string huge = bytes;
    // Eight bytes of signature, four of length and four of type put the big-endian width at
    // offsets 16 to 19. This sets its third byte, so 40 (0x28) becomes 0x7f28, which is 32552. The
    // header's checksum is left as it was and no longer matches either.
    huge[18] = 0x7f;  // a width of eight million pixels
    // The cuts fall at different depths: 8 bytes are just the signature, 20 end right after the
    // width inside the header chunk, and half the file lacks at least its end.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"signature only", bytes.substr(0, 8)},
        {"header cut", bytes.substr(0, 20)},
        {"data cut", bytes.substr(0, bytes.size() / 2)},
        {"huge", huge},
        {"not a png", "GIF89a and then some"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = path("broken.png");
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before it is read. Each case overwrites the same file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_FALSE(readPng(file));
        // The general loader must refuse these too, and not accept through another decoder what
        // the PNG reader turned down.
        EXPECT_FALSE(Image::load(file));
    }
    EXPECT_FALSE(readPng(path("missing.png")));
}

}  // namespace
