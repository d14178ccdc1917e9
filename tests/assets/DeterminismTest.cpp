// The same sources give the same pictures: painting twice gives identical pixels, and the files
// on disk hold what the painters draw.
#include <gtest/gtest.h>

#include <cctype>

#include <cstring>

#include "AssetsFixture.h"
#include "Content.h"
#include "Registry.h"
#include "TextLog.h"

namespace {

// The flush makes cairo finish pending drawing before the bytes are read directly. The copy spans
// stride times height, so it includes any row padding.
std::vector<unsigned char> pixelsOf(const assets::Image& img) {
    cairo_surface_flush(img.surface());
    const unsigned char* d = cairo_image_surface_get_data(img.surface());
    return {d, d + cairo_image_surface_get_stride(img.surface()) * img.height()};
}

// The key is the name a painter is registered under, and {L} in it stands for the edition: the
// file has "_kr" for Korean, "_jp" for Japanese and nothing for English.
struct Case {
    const char* key;
    assets::Lang lang;
    const char* file;
};

class Determinism : public ::testing::TestWithParam<Case> {
  protected:
    // Runs once, before the first case, so that the registry lookup in the test finds its
    // painters.
    static void SetUpTestSuite() {
        assets::Content::load(assets_test::contentDir());
        assets::registerAllArt();
    }
};

TEST_P(Determinism, PaintingTwiceGivesTheSamePixelsAsTheFile) {
    const assets::Painter* painter = assets::Registry::get().find(GetParam().key);
    ASSERT_NE(painter, nullptr) << GetParam().key;
    // Each painting writes to its own log, so the two can be compared entry for entry.
    assets::TextLog log1, log2;
    assets::Image a = (*painter)({GetParam().key, GetParam().lang, {}, &log1});
    assets::Image b = (*painter)({GetParam().key, GetParam().lang, {}, &log2});
    // Two empty images would compare equal, so this must stop the test first.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(pixelsOf(a), pixelsOf(b));
    EXPECT_EQ(log1.toJson(), log2.toJson());
    // The file decodes to the same picture (straight alpha against premultiplied: compare opaque pixels).
    const engine::Image* onDisk = assets_test::picture(GetParam().file);
    ASSERT_NE(onDisk, nullptr);
    // The loop below reads both pictures at the same coordinates, so a size mismatch has to end
    // the test here.
    ASSERT_EQ(onDisk->width, a.width());
    ASSERT_EQ(onDisk->height, a.height());
    std::vector<unsigned char> px = pixelsOf(a);
    int stride = cairo_image_surface_get_stride(a.surface()), differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const unsigned char* p = &px[y * stride + x * 4];  // B, G, R, A premultiplied
            // Premultiplying rounds: 200 at alpha 10 is stored as 8, which converts back to 204.
            // At alpha 255 both forms are equal, so an exact match can be asked for.
            if (p[3] != 255) continue;
            const uint8_t* q = onDisk->at(x, y);
            // The file's pixels run R, G, B, so indices 0 and 2 are crossed.
            if (q[0] != p[2] || q[1] != p[1] || q[2] != p[0]) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, Determinism,
    ::testing::Values(
        Case{"Images/Scenes/Content/HB_2_1{L}.png", assets::Lang::Korean,
             "Images/Scenes/Content/HB_2_1_kr.png"},
        Case{"Images/IndexImage/map_bg{L}.png", assets::Lang::Japanese, "Images/IndexImage/map_bg_jp.png"},
        Case{"Images/Scenes/p4/P04_VB_BT_12.png", assets::Lang::English, "Images/Scenes/p4/P04_VB_BT_12.png"},
        Case{"Images/Scenes/p8/p8_bg{L}.png", assets::Lang::English, "Images/Scenes/p8/p8_bg.png"},
        Case{"Images/Scenes/p23/P23_Bg{L}.png", assets::Lang::Korean, "Images/Scenes/p23/P23_Bg_kr.png"}),
    [](const auto& info) {
        std::string n = std::string(info.param.file).substr(std::string(info.param.file).rfind('/') + 1);
        // Google Test accepts only letters, digits and underscores here, so "HB_2_1_kr.png"
        // becomes "HB_2_1_kr_png_0". The index keeps names unique.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n + "_" + std::to_string(info.index);
    });

}  // namespace
