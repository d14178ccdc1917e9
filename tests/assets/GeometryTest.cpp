// The Moon phase and tide pictures follow the real geometry of the Sun, the Earth and the Moon.
#include <gtest/gtest.h>

#include <cmath>

#include "AssetsFixture.h"

namespace {

// Mean brightness of the left and right halves of the phase picture's Moon disc.
struct Halves {
    double left = 0, right = 0;
};

Halves discBrightness(int index) {
    const engine::Image* img =
        assets_test::picture("Images/Scenes/p4/P04_VB_BT_" + std::to_string(index) + ".png");
    EXPECT_NE(img, nullptr);
    Halves h;
    if (!img) return h;
    const double cx = 173, cy = 150, r = 100;  // inside the disc drawn at (173, 150), radius 112
    int nl = 0, nr = 0;
    for (int y = static_cast<int>(cy - r); y < cy + r; ++y)
        for (int x = static_cast<int>(cx - r); x < cx + r; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
            auto p = assets_test::pixel(*img, x, y);
            double v = (p.r + p.g + p.b) / 3.0;
            if (x < cx) {
                h.left += v;
                ++nl;
            } else {
                h.right += v;
                ++nr;
            }
        }
    h.left /= nl;
    h.right /= nr;
    return h;
}

// Picture i shows the Moon at 6i + 3 degrees, clockwise on screen from the right of the Earth;
// the Sun shines from the left. Lit fraction (1 - cos e) / 2 with e the Sun-Earth-Moon angle.
TEST(MoonPhases, LitShareFollowsTheElongation) {
    Halves full = discBrightness(0);
    double fullTotal = full.left + full.right;
    for (int i = 0; i < 60; i += 3) {
        double d = (6 * i + 3) * M_PI / 180;
        double e = std::acos(-std::cos(d));
        double lit = (1 - std::cos(e)) / 2;
        Halves h = discBrightness(i);
        double share = (h.left + h.right) / fullTotal;
        // Earthshine keeps the dark part faintly visible.
        EXPECT_NEAR(share, 0.1 + 0.9 * lit, 0.12) << "picture " << i;
    }
}

TEST(MoonPhases, WaxingIsLitOnTheRightAndWaningOnTheLeft) {
    Halves waning = discBrightness(15);  // 93 degrees: below the Earth, after full Moon
    Halves waxing = discBrightness(45);  // 273 degrees: above the Earth, after new Moon
    EXPECT_GT(waning.left, waning.right * 2);
    EXPECT_GT(waxing.right, waxing.left * 2);
    Halves newMoon = discBrightness(30), fullMoon = discBrightness(0);
    EXPECT_LT(newMoon.left + newMoon.right, 0.25 * (fullMoon.left + fullMoon.right));
}

// Height of the water at the harbour: the first watery pixel from the top at x = 100.
int waterLevel(const engine::Image& img) {
    for (int y = 60; y < img.height; ++y) {
        auto p = assets_test::pixel(img, 100, y);
        if (p.g > 120 && p.b > 200 && p.r < 110) return y;
    }
    return -1;
}

// Frame i stands for the Moon 3i + 1.5 degrees from the harbour's direction: the equilibrium
// tide (3 cos^2 t - 1) / 2, high with the Moon overhead, low a quarter turn later.
TEST(Tides, WaterLevelFollowsTheEquilibriumTide) {
    std::string error;
    int previous = -1;
    for (int i = 0; i < 30; ++i) {
        // The frames live in four sheets; find the frame's rectangle through the manifest.
        std::string frame = "P06_VB_Images_" + std::to_string(i) + ".png";
        std::string sheet;
        for (const auto& e : assets_test::entriesOfKind("frame"))
            if (e.at("name") == frame) sheet = e.at("sheet");
        ASSERT_FALSE(sheet.empty()) << frame;
        const engine::Image* atlas = assets_test::picture(sheet.substr(0, sheet.size() - 6) + ".png");
        ASSERT_NE(atlas, nullptr);
        // Read the frame's rectangle from the property list.
        std::FILE* f = std::fopen((assets_test::outDir() + "/" + sheet).c_str(), "r");
        ASSERT_NE(f, nullptr);
        std::string xml;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) xml.append(buf, n);
        std::fclose(f);
        size_t at = xml.find("<key>" + frame + "</key>");
        ASSERT_NE(at, std::string::npos);
        int x, y, w, h;
        ASSERT_EQ(
            std::sscanf(xml.c_str() + xml.find("<string>", at) + 8, "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
        engine::Image crop(w, h);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) std::copy_n(atlas->at(x + xx, y + yy), 4, crop.at(xx, yy));
        int level = waterLevel(crop);
        double t = (3 * i + 1.5) * M_PI / 180;
        double expected = 200 - 60 * (3 * std::cos(t) * std::cos(t) - 1) / 2;
        EXPECT_NEAR(level, expected, 4) << frame;
        EXPECT_GE(level, previous) << "the tide only falls over the first quarter";
        previous = level;
    }
}

}  // namespace
