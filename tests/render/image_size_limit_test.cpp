// Pictures larger than the limit are refused by what their header says, before their pixels are
// made, with the usual one log line; the header reader takes cut-off and foreign bytes calmly.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ImageHeader.h"
#include "engine/render/PngChunks.h"
#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class ImageSizeLimit : public RenderTest {};

std::vector<uint8_t> bytesOf(std::initializer_list<int> values) {
    return std::vector<uint8_t>(values.begin(), values.end());
}

/// The first bytes of a PNG stating the size: the signature and the IHDR chunk, nothing after.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

TEST_F(ImageSizeLimit, HeaderReaderFindsTheSizeOfEachFormatAndNothingInCutOffOrForeignBytes) {
    struct Case {
        const char* title;
        std::vector<uint8_t> bytes;
        std::optional<ImageDimensions> expected;
    };
    const std::string png = pngHeader(20000, 3);
    const Case cases[] = {
        {"PNG", std::vector<uint8_t>(png.begin(), png.end()), ImageDimensions{20000, 3}},
        {"PNG cut short", std::vector<uint8_t>(png.begin(), png.begin() + 20), std::nullopt},
        // Start of image, an APP0 segment of 4 bytes, then a baseline frame: precision, height, width.
        {"JPEG", bytesOf({0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, 0x4e, 0x20, 0x01, 0x00}),
         ImageDimensions{256, 20000}},
        {"JPEG without a frame", bytesOf({0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xd9}), std::nullopt},
        {"JPEG whose segment runs past the end", bytesOf({0xff, 0xd8, 0xff, 0xe0, 0xff, 0xff, 0, 0}),
         std::nullopt},
        {"GIF", bytesOf({'G', 'I', 'F', '8', '9', 'a', 0x20, 0x4e, 0x02, 0x00}), ImageDimensions{20000, 2}},
        {"BMP stored from the top", bytesOf({'B', 'M', 0, 0, 0, 0,    0, 0, 0, 0,    0,    0,    0,
                                             0,   40,  0, 0, 0, 0x10, 0, 0, 0, 0xe0, 0xb1, 0xff, 0xff}),
         ImageDimensions{16, 20000}},
        {"text", bytesOf({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}), std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto found = readImageDimensions(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (!found) continue;
        EXPECT_EQ(found->width, c.expected->width);
        EXPECT_EQ(found->height, c.expected->height);
    }
}

TEST_F(ImageSizeLimit, PicturesBeyondTheLimitAreRefusedBeforeDecodingWithOneLogLine) {
    // Only a header: decoding it would fail, so a refusal that names the size was made before.
    std::ofstream(path("huge.png"), std::ios::binary) << pngHeader(20000, 20000);
    std::string problem;
    EXPECT_FALSE(Image::load(path("huge.png"), &problem));
    EXPECT_EQ(problem, "20000 x 20000 pixels, more than 4096 x 4096");
    loggedLines().clear();
    EXPECT_EQ(Sprite::create(path("huge.png")), nullptr);
    EXPECT_EQ(loggedLines(), (std::vector<std::string>{"cannot load image: " + path("huge.png") +
                                                       " (20000 x 20000 pixels, more than 4096 x 4096)"}));

    // Real pictures just above and at the limit.
    const std::string wide = writeSolidPng("wide.png", Image::kMaxSide + 1, 1, kRed);
    EXPECT_FALSE(Image::load(wide, &problem));
    EXPECT_EQ(problem, "4097 x 1 pixels, more than 4096 x 4096");
    auto atLimit = Image::load(writeSolidPng("limit.png", 1, Image::kMaxSide, kRed));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->height, 4096);
}

// The decoder reads a PNG through a callback that ignores short reads, so a chunk that runs past
// the end of the file made it reread a stale chunk for good.
TEST_F(ImageSizeLimit, PngChunksMustLieWholeInTheFileUpToTheEnd) {
    auto chunk = [](const std::string& type, const std::string& data, uint32_t length) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((length >> shift) & 0xff);
        return bytes + type + data + "CRC!";
    };
    auto whole = [&](const std::string& type, const std::string& data) {
        return chunk(type, data, static_cast<uint32_t>(data.size()));
    };
    const std::string signature = "\x89PNG\r\n\x1a\n";
    const std::string header = whole("IHDR", std::string(13, '\0'));
    const std::string end = whole("IEND", "");
    struct Case {
        const char* title;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"every chunk whole", signature + header + whole("IDAT", "pixels") + end, true},
        {"bytes after the end", signature + header + end + "trailing", true},
        {"no end chunk", signature + header + whole("IDAT", "pixels"), false},
        {"a length past the end", signature + header + chunk("bKGD", "ab", 0x424d0006) + end, false},
        {"a length beyond the format's", signature + header + chunk("tEXt", "", 0x80000000) + end, false},
        {"cut inside a chunk", (signature + header + whole("IDAT", "pixels") + end).substr(0, 40), false},
        {"the signature alone", signature, false},
        {"not a PNG", "GIF89a" + header + end, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(pngChunksLieWhole(bytes, c.bytes.size()), c.whole);
    }
}

// Inputs the fuzzer found, kept as files beside its corpus: each hung, exhausted the memory or
// leaked inside a decoder before the loader refused it.
TEST_F(ImageSizeLimit, TheFuzzersFindsAreRefusedBeforeDecoding) {
    struct Case {
        const char* file;
        const char* problem;
    } cases[] = {
        {"chunk-length-past-the-end.png", "a PNG whose chunks run past the end of the file"},
        {"gif-frame-beyond-its-screen.gif", "not a PNG, JPEG or BMP picture with a whole header"},
        {"svg-behind-other-magic.bin", "not a PNG, JPEG or BMP picture with a whole header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string problem;
        EXPECT_FALSE(
            Image::load(std::string(ASTRELLE_FUZZ_REGRESSIONS) + "/image_header/" + c.file, &problem));
        EXPECT_EQ(problem, c.problem);
    }
}

}  // namespace
