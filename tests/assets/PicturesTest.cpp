// Every picture decodes through the engine, shows something, and has the size the layout fixes.
#include <gtest/gtest.h>

#include <cctype>

#include <set>

#include "AssetsFixture.h"

namespace {

using assets_test::picture;

// Distinct colours (quantised to 4 bits a channel) among the visible pixels.
size_t colourCount(const engine::Image& img) {
    std::set<int> colours;
    // Every second pixel in each direction is enough for a colour count and leaves a quarter of
    // the work.
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const uint8_t* p = img.at(x, y);
            // Nearly transparent pixels carry colours nobody sees. The limit of 16 is the one
            // visibleShare uses, so both helpers agree on what is visible.
            if (p[3] < 16) continue;
            // The upper four bits of each channel are packed into one 12-bit key, so (255, 128, 7)
            // becomes 0xF80. Slight shading within one step does not count as another colour.
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            // Counting stops at 17, as the callers only ask whether there are at least 3. The
            // result is therefore no true total for colourful pictures.
            if (colours.size() > 16) return colours.size();
        }
    return colours.size();
}

// Share of pixels that are not transparent.
double visibleShare(const engine::Image& img) {
    size_t visible = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) visible += img.at(x, y)[3] >= 16;
    // An image without pixels gives 0/0, which is NaN and fails the caller's "greater than" check
    // instead of passing as visible.
    return double(visible) / (double(img.width) * img.height);
}

// A picture that does not decode ends the test at once, since the checks after it need its pixels.
// Blank or plain pictures are only recorded, so one run lists them all.
TEST(Pictures, EveryPictureDecodesAndIsNoPlainBox) {
    int checked = 0;
    for (const auto& e : assets_test::entriesOfKind("image")) {
        std::string name = e.at("name");
        const engine::Image* img = picture(name);
        ASSERT_NE(img, nullptr) << name << " does not decode";
        EXPECT_FALSE(img->empty()) << name;
        ++checked;
        // The index map's touch areas use rectangles of a transparent texture.
        if (name == "Images/IndexImage/blankImg.png") continue;
        // The share must exceed one pixel in 500, so a 100 x 100 picture needs more than 20
        // visible pixels. Thin lines and small labels still pass.
        EXPECT_GT(visibleShare(*img), 0.002) << name << " is blank";
        // Both conditions must hold. A one-coloured shape with transparent surroundings passes,
        // and so does a fully opaque picture with three or more colours.
        EXPECT_FALSE(visibleShare(*img) > 0.95 && colourCount(*img) < 3) << name << " is a plain box";
    }
    // Guards against a short or empty manifest, for which the loop would pass without checking
    // much.
    EXPECT_GT(checked, 700);
}

// The sheet's own name is not a picture, so the texture it refers to is loaded.
TEST(Pictures, SheetTexturesDecode) {
    for (const auto& e : assets_test::entriesOfKind("sheet")) {
        const engine::Image* img = picture(e.at("texture"));
        ASSERT_NE(img, nullptr) << e.at("texture");
        EXPECT_GE(colourCount(*img), 3u) << e.at("texture");
    }
}

// Sizes that make the pages' positions land right (docs/layout.md).
struct Size {
    const char* name;
    int w, h;  // exact; 0 = not checked
};

class LayoutSizes : public ::testing::TestWithParam<Size> {};

// A zero leaves that side unchecked: the slider track must be 537 wide but may have any height.
TEST_P(LayoutSizes, Match) {
    const engine::Image* img = picture(GetParam().name);
    ASSERT_NE(img, nullptr) << GetParam().name;
    if (GetParam().w) {
        EXPECT_EQ(img->width, GetParam().w) << GetParam().name;
    }
    if (GetParam().h) {
        EXPECT_EQ(img->height, GetParam().h) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutSizes,
    ::testing::Values(Size{"Images/Scenes/CommonImages/common_HB.png", 990, 180},
                      Size{"Images/Scenes/CommonImages/common_VB_short.png", 380, 380},
                      Size{"Images/Scenes/CommonImages/VB_4_6short.png", 380, 380},
                      Size{"Images/Scenes/CommonImages/common_VB_long.png", 420, 700},
                      Size{"Images/Scenes/CommonImages/sliderTrack.png", 537, 0},
                      Size{"Images/Scenes/p4/P04_VB_BT_0.png", 346, 332},
                      Size{"Images/Scenes/p4/P04_VB_BT_59.png", 346, 332},
                      Size{"Images/Scenes/p10/p10_magnifier.png", 480, 421},
                      Size{"Images/Scenes/p13/p13_magnifier_jp.png", 480, 421},
                      Size{"Images/IndexImage/map_bg_kr.png", 1536, 768},
                      Size{"Images/Scenes/p23/P23_Bg.png", 1404, 1026},
                      Size{"Images/Scenes/p25/P25_Bg_jp.png", 1404, 1026},
                      Size{"Images/Scenes/p21/21p_bg_1.png", 598, 430},
                      Size{"Images/Scenes/p27/credit0_txt.png", 1024, 1283},
                      Size{"Images/Scenes/p2/p2_bg_kr.png", 1024, 768},
                      Size{"Images/GuideImage/guideImage_2.png", 1024, 768},
                      Size{"Images/Scenes/Content/HB_2_1_kr.png", 950, 320},
                      Size{"Images/Scenes/Content/HB_2_3.png", 950, 200},
                      Size{"Images/Scenes/Content/HB_21.png", 950, 180}),
    [](const auto& info) {
        // Only the part after the last slash is kept, so the first case is named common_HB_png_0.
        // A name without a slash would be kept whole, because npos + 1 wraps to 0.
        std::string n = std::string(info.param.name).substr(std::string(info.param.name).rfind('/') + 1);
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n + "_" + std::to_string(info.index);
    });

// Text pages fill the window's width and are at least its height; picture-panel pictures fit the
// 336 x 336 area inside the frame, with their caption hanging under them.
TEST(Pictures, PanelPagesFitTheirWindows) {
    for (const auto& e : assets_test::entriesOfKind("image")) {
        std::string name = e.at("name");
        if (name.rfind("Images/Scenes/Content/", 0) != 0) continue;
        std::string file = name.substr(name.rfind('/') + 1);
        const engine::Image* img = picture(name);
        ASSERT_NE(img, nullptr) << name;
        // Popups share the HB_ and VB_ prefixes but do not sit in the panels, so both spellings
        // are excluded from the size rules.
        bool popup = file.find("pop") != std::string::npos || file.find("Popup") != std::string::npos;
        if (file.rfind("HB_", 0) == 0 && !popup) {
            EXPECT_EQ(img->width, 950) << name;
            EXPECT_GE(img->height, 140) << name;
        } else if (file.rfind("VB_", 0) == 0 && !popup) {
            EXPECT_LE(img->width, 340) << name;
            EXPECT_LE(img->height, 336) << name;
            // The caption's name is built by putting _txt before the language suffix:
            // VB_10_2_kr.png splits into VB_10_2 and _kr, giving VB_10_2_txt_kr.png. A name
            // without a suffix simply gets _txt at its end.
            std::string caption = name.substr(0, name.rfind('.'));
            size_t suffix = caption.find("_kr") != std::string::npos   ? caption.rfind("_kr")
                            : caption.find("_jp") != std::string::npos ? caption.rfind("_jp")
                                                                       : std::string::npos;
            std::string base = suffix == std::string::npos ? caption : caption.substr(0, suffix);
            std::string lang = suffix == std::string::npos ? "" : caption.substr(suffix);
            // Not every picture has a caption, and a missing one is no failure. Captions come
            // through this loop too and are not paired with a further one.
            if (const engine::Image* cap = picture(base + "_txt" + lang + ".png");
                cap && file.find("_txt") == std::string::npos) {
                // The two heights share one panel, so a picture 250 high leaves at most 86 for its
                // caption.
                EXPECT_LE(img->height + cap->height, 336) << name << " with its caption";
            }
        }
    }
}

}  // namespace
