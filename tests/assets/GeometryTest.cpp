// The Moon phase, eclipse and tide pictures follow the geometry of the Sun, the Earth and the Moon
// as the pages draw and place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "ScreenLayout.h"

namespace {

using assets_test::Box;
using assets_test::Canvas;
using assets_test::Placed;
using assets_test::Rgba;

double lum(const Rgba& p) {
    return (p.r + p.g + p.b) / 3.0;
}

// Where page 4 puts things (y up): the Earth, and the Sun button's menu at the lower left.
constexpr double kP4EarthX = 320, kP4EarthY = 499, kP4SunX = 50, kP4SunY = 280;
const std::string kP4 = "Images/Scenes/p4/";

// The drawn Sun's direction seen from the drawn Earth on page 4: a screen angle in degrees, y
// down, clockwise from the right, as the page measures the Moon's angle.
double drawnSunAngle() {
    const engine::Image* sun = assets_test::picture(kP4 + "p4_2_sun.png");
    const engine::Image* earth = assets_test::picture(kP4 + "p4_2_earth.png");
    EXPECT_TRUE(sun && earth);
    if (!sun || !earth) return 0;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    EXPECT_TRUE(assets_test::centreOf(
        Placed{sun, kP4SunX, kP4SunY}, [](const Rgba& p) { return p.a > 200 && lum(p) > 190; }, sx, sy));
    EXPECT_TRUE(assets_test::centreOf(
        Placed{earth, kP4EarthX, kP4EarthY}, [](const Rgba& p) { return p.a > 200; }, ex, ey));
    return std::atan2(sy - ey, sx - ex) * 180 / M_PI;
}

// The picture the page shows for the Moon at `degrees`: picture (d mod 360) / 6, except that the
// first sector keeps the picture before it (the last one, as the Moon comes round clockwise).
int frameShownAt(double degrees) {
    int index = static_cast<int>(std::fmod(std::fmod(degrees, 360) + 360, 360)) / 6;
    return index == 0 ? 59 : index;
}

// The Moon's disc in the phase pictures, as the page shows them lit (texture x from 20): the
// largest patch that is bright in any of the 60 pictures.
struct Disc {
    double cx = 0, cy = 0, r = 0;
    std::vector<char> inside;  // by pixel of the lit window
    int w = 0, h = 0;
};
constexpr int kLitLeft = 20, kLitW = 326, kLitH = 332;

bool litPixel(const engine::Image& img, int x, int y) {
    return lum(assets_test::pixel(img, x + kLitLeft, y)) > 80;
}

const Disc& moonDisc() {
    static const Disc disc = [] {
        Disc d;
        d.w = kLitW, d.h = kLitH;
        std::vector<char> any(static_cast<size_t>(d.w) * d.h, 0);
        for (int i = 0; i < 60; ++i) {
            const engine::Image* img = assets_test::picture(kP4 + "P04_VB_BT_" + std::to_string(i) + ".png");
            if (!img || img->width < kLitLeft + kLitW || img->height < kLitH) continue;
            for (int y = 0; y < d.h; ++y)
                for (int x = 0; x < d.w; ++x)
                    if (litPixel(*img, x, y)) any[static_cast<size_t>(y) * d.w + x] = 1;
        }
        // The largest connected patch (the stars are small ones).
        std::vector<int> label(any.size(), 0);
        int best = 0, bestSize = 0;
        for (size_t start = 0; start < any.size(); ++start) {
            if (!any[start] || label[start]) continue;
            const int id = static_cast<int>(start) + 1;
            std::vector<size_t> stack{start};
            label[start] = id;
            int size = 0;
            while (!stack.empty()) {
                size_t at = stack.back();
                stack.pop_back();
                ++size;
                int x = static_cast<int>(at % d.w), y = static_cast<int>(at / d.w);
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= d.w || ny >= d.h) continue;
                    size_t n = static_cast<size_t>(ny) * d.w + nx;
                    if (any[n] && !label[n]) label[n] = id, stack.push_back(n);
                }
            }
            if (size > bestSize) best = id, bestSize = size;
        }
        d.inside.assign(any.size(), 0);
        double sx = 0, sy = 0;
        for (size_t i = 0; i < any.size(); ++i)
            if (label[i] == best) d.inside[i] = 1, sx += i % d.w + 0.5, sy += i / d.w + 0.5;
        if (bestSize) d.cx = sx / bestSize, d.cy = sy / bestSize, d.r = std::sqrt(bestSize / M_PI);
        return d;
    }();
    return disc;
}

struct LitPart {
    double fraction = 0;  // of the disc's area
    double side = 0;      // the lit part's centre, right of the dark part's centre, in radii
};

LitPart litPart(int index) {
    const Disc& d = moonDisc();
    const engine::Image* img = assets_test::picture(kP4 + "P04_VB_BT_" + std::to_string(index) + ".png");
    LitPart part;
    if (!img || d.r <= 0) return part;
    long lit = 0, area = 0;
    double litX = 0, darkX = 0;
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            if (!d.inside[static_cast<size_t>(y) * d.w + x]) continue;
            ++area;
            if (litPixel(*img, x, y))
                ++lit, litX += x + 0.5;
            else
                darkX += x + 0.5;
        }
    part.fraction = area ? double(lit) / area : 0;
    if (lit && lit < area) part.side = (litX / lit - darkX / (area - lit)) / d.r;
    return part;
}

// For the Moon at several places on page 4 the picture the page shows has the lit fraction
// (1 - cos e) / 2 of the elongation e between the drawn Sun and the Moon seen from the Earth, lit
// on the right while the Moon's clockwise motion carries it away from the Sun's direction
// (waxing) and on the left while it carries it back (waning).
TEST(MoonPhases, TheFrameShownAtEachPlaceIsLitAsTheDrawnSunLightsTheMoon) {
    const double sun = drawnSunAngle();
    ASSERT_GT(moonDisc().r, 80) << "no Moon disc found in the phase pictures";
    for (double degrees = 2; degrees < 360; degrees += 13) {
        SCOPED_TRACE("Moon at " + std::to_string(degrees) + " degrees, picture " +
                     std::to_string(frameShownAt(degrees)));
        double past = std::fmod(degrees - sun + 720, 360);  // how far the Moon has gone round since new Moon
        bool waxing = past < 180;
        double e = (waxing ? past : 360 - past) * M_PI / 180;
        LitPart part = litPart(frameShownAt(degrees));
        EXPECT_NEAR(part.fraction, (1 - std::cos(e)) / 2, 0.07);
        if (part.fraction > 0.04 && part.fraction < 0.94) {
            if (waxing)
                EXPECT_GT(part.side, 0.3) << "a waxing Moon is lit on the right";
            else
                EXPECT_LT(part.side, -0.3) << "a waning Moon is lit on the left";
        }
    }
}

// Page 4 with the light on: the Earth is lit on the side of the drawn Sun and its shadow reaches
// away from it.
TEST(MoonPhases, TheEarthsNightSideAndShadowFaceAwayFromTheDrawnSun) {
    const double sun = drawnSunAngle();
    const engine::Image* earth = assets_test::picture(kP4 + "p4_2_earth.png");
    const engine::Image* shadow = assets_test::picture(kP4 + "p4_2_earth_shadow.png");
    ASSERT_TRUE(earth && shadow);
    auto angleDiff = [](double a, double b) { return std::abs(std::remainder(a - b, 360.0)); };
    // The lit side: the brightness-weighted centre of the Earth lies towards the Sun.
    double wx = 0, wy = 0, w = 0;
    for (int y = 0; y < earth->height; ++y)
        for (int x = 0; x < earth->width; ++x) {
            Rgba p = assets_test::pixel(*earth, x, y);
            if (p.a < 200) continue;
            double v = lum(p) * lum(p);
            wx += (x + 0.5 - earth->width / 2.0) * v, wy += (y + 0.5 - earth->height / 2.0) * v, w += v;
        }
    ASSERT_GT(w, 0);
    EXPECT_LT(angleDiff(std::atan2(wy, wx) * 180 / M_PI, sun), 20) << "the Earth's day side faces the Sun";
    // The shadow, centred on the Earth, reaches the other way.
    double cx = 0, cy = 0;
    ASSERT_TRUE(assets_test::centreOf(
        Placed{shadow, kP4EarthX, kP4EarthY}, [](const Rgba& p) { return p.a > 30; }, cx, cy));
    const double ex = kP4EarthX, ey = assets_test::kScreenH - kP4EarthY;
    EXPECT_LT(angleDiff(std::atan2(cy - ey, cx - ex) * 180 / M_PI, sun + 180), 15)
        << "the Earth's shadow points away from the Sun";
}

// Page 5, both bands: the pages' positions (y up) and how the page lets each Moon move.
struct Band {
    const char* moon;
    const char* earth;
    const char* bar;
    const char* view;  // the picture on the right, its sliding shadow and its cover
    const char* viewShadow;
    const char* cover;
    double shadowSlide;      // the page moves the view's shadow this many pixels per pixel of Moon height
    double y;                // the band's middle line
    double earthX, barX;     // where the page puts them
    double circleX, radius;  // the drag circle: the Moon at angle on it, clamped into the box
    double lowX, highX, lowY, highY;
};
const Band kSolar{"p5_A_moon.png",
                  "p5_A_earth.png",
                  "p5_A_bar.png",
                  "p5_R_A_bg.png",
                  "p5_R_A_shadow.png",
                  "p5_R_A_cover.png",
                  -3,
                  595,
                  330,
                  295,
                  430,
                  145,
                  260,
                  305,
                  530,
                  660};
const Band kLunar{"p5_B_moon.png",
                  "p5_B_earth.png",
                  "p5_B_bar.png",
                  "p5_R_B_bg.png",
                  "p5_R_B_shadow.png",
                  "p5_R_B_cover.png",
                  2.5,
                  355,
                  560,
                  640,
                  560,
                  90,
                  625,
                  650,
                  290,
                  420};
const std::string kP5 = "Images/Scenes/p5/";

// Where the page puts a Moon dragged to height y (the finger straight out from the circle's centre).
void moonAt(const Band& b, double y, double& mx, double& my) {
    double dy = y - b.y;
    double dx = std::sqrt(std::max(0.0, b.radius * b.radius - dy * dy));
    mx = std::clamp(b.barX < b.circleX ? b.circleX - dx : b.circleX + dx, b.lowX, b.highX);
    my = std::clamp(y, b.lowY, b.highY);
}

// The band composed as the page stacks it, the Moon at (mx, my); `plain` without the bar, the
// Moon and the Earth: the background their shadows fall on.
struct BandScreen {
    Canvas full, plain;
    Placed panel, moon, earth;
    double sunX = 0, sunY = 0;                  // screen, y down
    double earthX = 0, earthY = 0, earthR = 0;  // the Earth's disc on screen
};

BandScreen compose(const Band& b, double mx, double my) {
    BandScreen s;
    const engine::Image* bg = assets_test::picture(kP5 + "p_BG.png");
    const engine::Image* view = assets_test::picture(kP5 + b.view);
    const engine::Image* viewShadow = assets_test::picture(kP5 + b.viewShadow);
    const engine::Image* cover = assets_test::picture(kP5 + b.cover);
    const engine::Image* panel = assets_test::picture(kP5 + "p5_L_bg.png");
    const engine::Image* bar = assets_test::picture(kP5 + b.bar);
    const engine::Image* moon = assets_test::picture(kP5 + b.moon);
    const engine::Image* earth = assets_test::picture(kP5 + b.earth);
    EXPECT_TRUE(bg && view && viewShadow && cover && panel && bar && moon && earth);
    if (!bg || !view || !viewShadow || !cover || !panel || !bar || !moon || !earth) return s;
    s.panel = Placed{panel, 20, b.y, 0, 0.5};
    s.moon = Placed{moon, mx, my};
    s.earth = Placed{earth, b.earthX, b.y};
    for (Canvas* c : {&s.full, &s.plain}) {
        c->draw(Placed{bg, 0, 0, 0, 0});
        c->draw(Placed{view, 800, b.y});
        c->draw(Placed{viewShadow, 882 + b.shadowSlide * (my - b.y), b.y});
        c->draw(Placed{cover, 800, b.y});
        c->draw(s.panel);
    }
    s.full.draw(Placed{bar, b.barX, b.y});
    s.full.draw(s.moon);
    s.full.draw(s.earth);
    EXPECT_TRUE(assets_test::centreOf(
        s.panel, [](const Rgba& p) { return p.a > 200 && p.r > 200 && p.g > 120 && p.b < 140; }, s.sunX,
        s.sunY))
        << "no Sun in the band's panel";
    // The Earth's disc: centred where the page puts the Earth, as far up as its picture is opaque
    // (a shadow the picture carries runs away sideways).
    s.earthX = b.earthX, s.earthY = assets_test::kScreenH - b.y;
    while (s.earth.at(s.earthX, s.earthY - s.earthR - 1).a > 200) s.earthR += 1;
    return s;
}

// The shadow in a band: pixels clearly darker than the panel they lie on (a faint penumbra is
// not counted), leaving out the bright pixels of the Moon's or the Earth's own disc.
std::vector<std::pair<int, int>> shadowPixels(const BandScreen& s) {
    std::vector<std::pair<int, int>> out;
    Box band = s.panel.bounds();
    band.right = assets_test::kScreenW;
    for (int y = static_cast<int>(band.top); y < band.bottom; ++y)
        for (int x = static_cast<int>(band.left); x < band.right; ++x) {
            Rgba m = s.moon.at(x + 0.5, y + 0.5);
            if (m.a > 200 && lum(m) > 70) continue;  // the Moon's own lit disc
            if (std::hypot(x + 0.5 - s.earthX, y + 0.5 - s.earthY) <= s.earthR + 0.5) continue;
            if (s.full.luminance(x, y) < s.plain.luminance(x, y) - 16) out.emplace_back(x, y);
        }
    return out;
}

// How close the shadow comes to the Earth's disc, in pixels.
double gapToEarth(const BandScreen& s, const std::vector<std::pair<int, int>>& shadow) {
    double best = 1e9;
    for (auto [x, y] : shadow)
        best = std::min(best, std::hypot(x + 0.5 - s.earthX, y + 0.5 - s.earthY) - s.earthR);
    return best;
}

// The solar eclipse: the Moon's shadow lies on the far side of the Moon from the Sun and falls
// on the Earth when the Moon is between them, not when the reader drags the Moon away.
TEST(Eclipses, TheMoonsShadowRunsAwayFromTheSunAndFallsOnTheEarthOnlyWhenTheMoonIsBetween) {
    for (double y : {595.0, 660.0, 530.0}) {
        SCOPED_TRACE("Moon A dragged to height " + std::to_string(y));
        double mx = 0, my = 0;
        moonAt(kSolar, y, mx, my);
        BandScreen s = compose(kSolar, mx, my);
        std::vector<std::pair<int, int>> shadow = shadowPixels(s);
        ASSERT_GT(shadow.size(), 40u) << "the Moon casts no shadow";
        const double moonX = mx, moonY = assets_test::kScreenH - my;
        const double ux = moonX - s.sunX, uy = moonY - s.sunY, len = std::hypot(ux, uy);
        int sunward = 0;
        for (auto [x, yy] : shadow)
            if (((x + 0.5 - moonX) * ux + (yy + 0.5 - moonY) * uy) / len < -1.5) ++sunward;
        EXPECT_EQ(sunward, 0) << "shadow on the Sun's side of the Moon";
        if (y == kSolar.y)
            EXPECT_LE(gapToEarth(s, shadow), 2) << "the shadow does not reach the Earth";
        else
            EXPECT_GT(gapToEarth(s, shadow), 4) << "the shadow stays on the Earth with the Moon away";
    }
}

// The lunar eclipse: the Earth's shadow reaches away from the Sun, its umbra narrowing as it
// goes, and the Moon in it turns copper red; dragged out of it, the Moon is white again.
TEST(Eclipses, TheEarthsUmbraNarrowsAwayFromTheSunAndTurnsTheMoonRed) {
    double mx = 0, my = 0;
    moonAt(kLunar, kLunar.y, mx, my);
    BandScreen s = compose(kLunar, mx, my);
    std::vector<std::pair<int, int>> shadow = shadowPixels(s);
    ASSERT_GT(shadow.size(), 100u) << "the Earth casts no shadow";
    const double ex = kLunar.earthX, ey = assets_test::kScreenH - kLunar.y;
    const double ux = ex - s.sunX, uy = ey - s.sunY, len = std::hypot(ux, uy);
    int sunward = 0;
    for (auto [x, y] : shadow)
        if (((x + 0.5 - ex) * ux + (y + 0.5 - ey) * uy) / len < -2) ++sunward;
    EXPECT_EQ(sunward, 0) << "shadow on the Sun's side of the Earth";
    auto width = [&](int column) {
        int n = 0;
        for (auto [x, y] : shadow) n += x == column;
        return n;
    };
    const int near = static_cast<int>(ex) + 40, far = static_cast<int>(mx) + 22;
    EXPECT_GT(width(near), 0);
    EXPECT_LT(width(far), width(near)) << "the umbra widens away from the Earth";
    auto redness = [](const Rgba& p) { return std::min(p.r - p.g, p.r - p.b); };
    const int moonY = static_cast<int>(assets_test::kScreenH - my);
    EXPECT_GT(redness(s.full.at(static_cast<int>(mx), moonY)), 30) << "the Moon in the umbra is not red";
    moonAt(kLunar, kLunar.highY, mx, my);
    BandScreen out = compose(kLunar, mx, my);
    EXPECT_LT(redness(out.full.at(static_cast<int>(mx), static_cast<int>(assets_test::kScreenH - my))), 20)
        << "the Moon out of the umbra is not white";
}

// The solar-eclipse view with the Moon level with the Earth: the Moon covers the whole bright
// disc of the Sun and the pearly corona glows round it inside the window.
TEST(Eclipses, TheCoveredSunShowsItsCorona) {
    const engine::Image* view = assets_test::picture(kP5 + "p5_R_A_bg.png");
    const engine::Image* moon = assets_test::picture(kP5 + "p5_R_A_shadow.png");
    const engine::Image* cover = assets_test::picture(kP5 + "p5_R_A_cover.png");
    ASSERT_TRUE(view && moon && cover);
    Canvas c;
    c.draw(Placed{view, 800, 595});
    c.draw(Placed{moon, 882, 595});
    c.draw(Placed{cover, 800, 595});
    const Box disc = Placed{moon, 882, 595}.visibleBounds(200);
    const double r = (disc.right - disc.left) / 2, cx = (disc.left + disc.right) / 2,
                 cy = (disc.top + disc.bottom) / 2;
    int sunlit = 0, corona = 0;
    for (int y = static_cast<int>(cy - 2 * r); y < cy + 2 * r; ++y)
        for (int x = static_cast<int>(cx - 2 * r); x < cx + 2 * r; ++x) {
            Rgba p = c.at(x, y);
            if (p.r > 220 && p.g > 140 && p.b < 120) ++sunlit;
        }
    // Just outside the Moon, in the window (where the cover is clear), the corona shines.
    const Placed coverAt{cover, 800, 595};
    for (int k = 0; k < 16; ++k) {
        double a = k * M_PI / 8, x = cx + (r + 6) * std::cos(a), y = cy + (r + 6) * std::sin(a);
        Rgba p = c.at(static_cast<int>(x), static_cast<int>(y));
        if (coverAt.at(x, y).a == 0 && lum(p) > 120 && p.b > 130) ++corona;
    }
    EXPECT_EQ(sunlit, 0) << "the Sun's bright disc shows past the Moon";
    EXPECT_GE(corona, 14) << "no corona round the covered Sun";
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
    int previous = -1;
    for (int i = 0; i < 30; ++i) {
        // The frames live in four sheets.
        std::string frame = "P06_VB_Images_" + std::to_string(i) + ".png";
        std::string sheet = assets_test::sheetOf(frame);
        ASSERT_FALSE(sheet.empty()) << frame;
        const engine::Image* crop = assets_test::frame(sheet, frame);
        ASSERT_NE(crop, nullptr) << frame;
        int level = waterLevel(*crop);
        double t = (3 * i + 1.5) * M_PI / 180;
        double expected = 200 - 60 * (3 * std::cos(t) * std::cos(t) - 1) / 2;
        EXPECT_NEAR(level, expected, 4) << frame;
        EXPECT_GE(level, previous) << "the tide only falls over the first quarter";
        previous = level;
    }
}

}  // namespace
