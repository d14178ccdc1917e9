// Names, bubbles, cards and menus as the pages place them: none covers what it names, another card
// or the screen's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "ScreenLayout.h"
#include "Text.h"

namespace {

using assets_test::Box;
using assets_test::Placed;
using assets_test::screenBox;

// File name suffixes of the Korean, English and Japanese editions. English pictures carry none, so
// the names are built by plain concatenation.
const char* const kEditions[] = {"_kr", "", "_jp"};

// Records a failure that names the frame and its sheet, but still returns null. Callers have to
// assert the pointer before they use the image.
const engine::Image* sheetFrame(const std::string& sheet, const std::string& name) {
    const engine::Image* img = assets_test::frame(sheet, name);
    EXPECT_NE(img, nullptr) << name << " in " << sheet;
    return img;
}

// Coordinates are cut to whole pixels, which is enough for a failure message; the checks
// themselves use the exact values.
std::string describe(const Box& b) {
    return "(" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.top)) + ") to (" +
           std::to_string(int(b.right)) + ", " + std::to_string(int(b.bottom)) + ")";
}

// Page 2: the three names ride on their bodies while the Earth goes round the Sun and the Moon
// round the Earth. Wherever the orbit has taken them, no name covers the Earth or the Moon (nor
// the Sun its own), and every name stays on the screen.
TEST(Placement, PageTwoNamesStayClearOfTheEarthAndTheMoonAllRoundTheOrbit) {
    const std::string sheet = "Images/Scenes/p2/p2_texture.plist";
    const engine::Image* sun = sheetFrame(sheet, "p2_sun.png");
    const engine::Image* earth = sheetFrame(sheet, "p2_earth.png");
    const engine::Image* moon = sheetFrame(sheet, "p2_moon.png");
    ASSERT_TRUE(sun && earth && moon);
    // The Sun's position and the two orbit radii in screen pixels. They have to match what the
    // page uses, or the test walks a different orbit from the one on screen.
    const double sunX = 313.5, sunY = 488, earthOrbit = 190, moonOrbit = 50;
    for (const char* lang : kEditions) {
        SCOPED_TRACE(std::string("edition \"") + lang + "\"");
        const engine::Image* sunName = sheetFrame(sheet, std::string("p2_sun_txt") + lang + ".png");
        const engine::Image* earthName = sheetFrame(sheet, std::string("p2_earth_txt") + lang + ".png");
        const engine::Image* moonName = sheetFrame(sheet, std::string("p2_moon_txt") + lang + ".png");
        ASSERT_TRUE(sunName && earthName && moonName);
        // Counted per edition. The limit of five is tested before each position, and one position
        // can add three faults, so an edition reports at most seven instead of flooding the log.
        int faults = 0;
        for (int e = 0; e < 24 && faults < 5; ++e)
            for (int m = 0; m < 16 && faults < 5; ++m) {
                // The Earth moves in 24 steps of 15 degrees and the Moon in 16 steps of 22.5
                // degrees, which makes 384 positions. At e = 6 the Earth stands at (313.5, 678).
                const double a = e * M_PI / 12, b = m * M_PI / 8;
                const double ex = sunX + earthOrbit * std::cos(a), ey = sunY + earthOrbit * std::sin(a);
                const double mx = ex + moonOrbit * std::cos(b), my = ey + moonOrbit * std::sin(b);
                const Placed sunAt{sun, sunX, sunY}, earthAt{earth, ex, ey}, moonAt{moon, mx, my};
                // Each name picture is placed at its body's own position. Only the place of the
                // visible text within the picture keeps it off the body, so redrawing a name with
                // other margins can fail this test.
                const Box sunBox = Placed{sunName, sunX, sunY}.visibleBounds();
                const Box earthBox = Placed{earthName, ex, ey}.visibleBounds();
                const Box moonBox = Placed{moonName, mx, my}.visibleBounds();
                // The Moon's angle loses its fraction in the message, so the second step reads 22
                // degrees.
                const std::string where = "Earth at " + std::to_string(e * 15) + " degrees, Moon at " +
                                          std::to_string(int(m * 22.5)) + " degrees round it";
                for (const auto& [name, box] :
                     {std::pair{"Sun", sunBox}, {"Earth", earthBox}, {"Moon", moonBox}}) {
                    // No name may touch the Earth or the Moon, but the Sun's disc is forbidden
                    // only to its own name, so the other two may pass over it. The names are
                    // compared as std::string because comparing the char pointers would not
                    // compare the text.
                    bool clear = assets_test::pixelsInside(earthAt, box) == 0 &&
                                 assets_test::pixelsInside(moonAt, box) == 0 &&
                                 (std::string(name) != "Sun" || assets_test::pixelsInside(sunAt, box) == 0);
                    bool onScreen = box.inside(screenBox());
                    if (!clear || !onScreen) {
                        ++faults;
                        // One message is written per name and position. If the name both covers a
                        // body and leaves the screen, the covering is what gets reported.
                        ADD_FAILURE() << name << "'s name at " << describe(box)
                                      << (clear ? " leaves the screen" : " covers a body") << ", " << where;
                    }
                }
            }
    }
}

// Page 7: each planet's name stands clear of its planet (rings included), and the robot's answer
// bubbles, which grow from their tail at (869, 423 - 72), cover neither question card.
TEST(Placement, PageSevenNamesAndAnswersLeaveThePlanetsAndTheCardsInSight) {
    const std::string sheet = "Images/Scenes/p7/p7_texture.plist";
    struct Planet {
        double x, y, nameX, nameY;
    };
    // Row n - 1 belongs to frame p7_n.png: first the planet's position, then that of its name. The
    // offset between the two differs from planet to planet, so moving a planet means moving its
    // name as well.
    const Planet planets[] = {{120, 410, 120, 390}, {195, 438, 192, 468}, {270, 465, 280, 430},
                              {355, 480, 357, 512}, {475, 515, 480, 440}, {650, 570, 650, 633},
                              {780, 610, 810, 565}, {893, 640, 893, 685}};
    for (const char* lang : kEditions) {
        SCOPED_TRACE(std::string("edition \"") + lang + "\"");
        for (int n = 1; n <= 8; ++n) {
            const Planet& p = planets[n - 1];
            const engine::Image* planet = sheetFrame(sheet, "p7_" + std::to_string(n) + ".png");
            const engine::Image* name = sheetFrame(sheet, "p7_" + std::to_string(n) + "_txt" + lang + ".png");
            ASSERT_TRUE(planet && name);
            const Box box = Placed{name, p.nameX, p.nameY}.visibleBounds();
            // The name counts as the whole rectangle around its visible pixels, so a planet
            // showing through a gap between letters fails too.
            EXPECT_EQ(assets_test::pixelsInside(Placed{planet, p.x, p.y}, box), 0)
                << "planet " << n << "'s name covers it";
            EXPECT_TRUE(box.inside(screenBox())) << "planet " << n << "'s name leaves the screen";
        }
        // The question cards are p7_9 and p7_10, and their answers are the frames with _txt added.
        // Each answer is checked against both cards, not only its own.
        const Placed cards[] = {{sheetFrame(sheet, std::string("p7_9") + lang + ".png"), 280, 283},
                                {sheetFrame(sheet, std::string("p7_10") + lang + ".png"), 745, 425}};
        ASSERT_TRUE(cards[0].image && cards[1].image);
        for (int n = 9; n <= 10; ++n) {
            const engine::Image* bubble =
                sheetFrame(sheet, "p7_" + std::to_string(n) + "_txt" + lang + ".png");
            ASSERT_NE(bubble, nullptr);
            // The anchor is a fraction of the picture's size, so the fixed distance of 72 pixels
            // has to be divided by the height. A bubble 200 high gets 0.64, and its edge at anchor
            // 1 lies at 423 whatever the height, while x stays at 869.
            const Box box = Placed{bubble, 869, 423 - 72, 1, 1 - 72.0 / bubble->height}.visibleBounds();
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(assets_test::pixelsInside(cards[c], box), 0)
                    << "answer " << n << " at " << describe(box) << " covers question card " << 9 + c;
            EXPECT_TRUE(box.inside(screenBox())) << "answer " << n << " leaves the screen";
        }
    }
}

// The lines of text a picture holds, as boxes in the picture (y down), from the text log.
std::vector<Box> textBoxes(const std::string& pictureName) {
    std::vector<Box> out;
    const auto& log = assets_test::textLayout();
    // A picture that is not in the log yields no boxes, so a caller looping over the result checks
    // nothing for it.
    if (!log.contains(pictureName)) return out;
    // The language is read from the suffix right before the extension and picks how the line is
    // measured. Anything without such a suffix is measured as English.
    const assets::Lang lang = pictureName.find("_kr.") != std::string::npos   ? assets::Lang::Korean
                              : pictureName.find("_jp.") != std::string::npos ? assets::Lang::Japanese
                                                                              : assets::Lang::English;
    for (const auto& line : log.at(pictureName).at("lines")) {
        const double size = line.at("size"), x = line.at("x"), base = line.at("baseline");
        assets::TextStyle style{size, line.at("bold").get<bool>()};
        const double width = assets::measureText(lang, line.at("text").get<std::string>(), style).width;
        // The width is measured, while the vertical extent is estimated from the font size: 0.8
        // above the baseline and 0.25 below. A line of size 20 with its baseline at 100 reaches
        // from 84 to 105.
        out.push_back({x, base - size * 0.8, x + width, base + size * 0.25});
    }
    return out;
}

// Page 8 with the slider at its end (the cross-section, all five names shown): every layer's
// temperature lies inside its picture's Sun, no name covers a temperature or the page's title,
// and the names stay on the screen.
TEST(Placement, PageEightNamesLeaveTheTemperaturesAndTheTitleInSight) {
    const std::string sheet = "Images/Scenes/p8/p8_texture.plist";
    struct Layer {
        const char* name;
        double x, y;
    };
    const Layer layers[] = {
        {"p8_2convective", 327, 583}, {"p8_3radiative", 325, 584}, {"p8_4core", 323, 584}};
    // Positions of the five names, in the order of their frame numbers. The image stays null here
    // because it differs by edition; the loop fills it into a copy, so the table can be reused.
    const Placed names[] = {{nullptr, 80, 600},
                            {nullptr, 223, 635},
                            {nullptr, 283, 580},
                            {nullptr, 320, 513},
                            {nullptr, 568, 603}};
    for (const char* lang : kEditions) {
        SCOPED_TRACE(std::string("edition \"") + lang + "\"");
        // All five name boxes are gathered before any layer is looked at, since every temperature
        // and the title are compared with each of them.
        std::vector<Box> nameBoxes;
        for (int n = 1; n <= 5; ++n) {
            Placed p = names[n - 1];
            p.image = sheetFrame(sheet, "p8_" + std::to_string(n) + "txt" + lang + ".png");
            ASSERT_NE(p.image, nullptr);
            nameBoxes.push_back(p.visibleBounds());
            EXPECT_TRUE(nameBoxes.back().inside(screenBox())) << "name " << n << " leaves the screen";
        }
        for (const Layer& layer : layers) {
            const std::string frame = std::string(layer.name) + lang + ".png";
            const Placed placed{sheetFrame(sheet, frame), layer.x, layer.y};
            ASSERT_NE(placed.image, nullptr);
            for (const Box& t : textBoxes(frame)) {
                // The text boxes are in the picture's own pixels, so they are moved by the
                // picture's corner before being compared with names on the screen. The opacity
                // check below needs the unmoved box.
                const Box onScreen{t.left + placed.left(), t.top + placed.top(), t.right + placed.left(),
                                   t.bottom + placed.top()};
                // All four corners of the text must lie on nearly opaque pixels of the layer. The
                // coordinates are clamped so that a box reaching past the picture reads its edge
                // pixel and not memory outside it: in a picture 400 wide, x = 412 reads column
                // 399.
                for (auto [x, y] :
                     {std::pair{t.left, t.top}, {t.right, t.top}, {t.left, t.bottom}, {t.right, t.bottom}})
                    EXPECT_GE(
                        assets_test::pixel(*placed.image, std::clamp<int>(x, 0, placed.image->width - 1),
                                           std::clamp<int>(y, 0, placed.image->height - 1))
                            .a,
                        250)
                        << frame << ": a temperature runs off its layer at " << describe(onScreen);
                for (int n = 0; n < 5; ++n)
                    EXPECT_FALSE(nameBoxes[n].intersects(onScreen))
                        << "name " << n + 1 << " covers a temperature of " << frame << " at "
                        << describe(onScreen);
            }
        }
        const std::string background = std::string("Images/Scenes/p8/p8_bg") + lang + ".png";
        // These boxes are compared without being moved, so the background's pixels are taken as
        // screen pixels. That holds as long as it fills the screen from the corner at its own
        // scale.
        for (const Box& title : textBoxes(background))
            for (int n = 0; n < 5; ++n)
                EXPECT_FALSE(nameBoxes[n].intersects(title)) << "name " << n + 1 << " covers the title";
    }
}

// The index map: each page-group sub-menu shows whole on the screen when it opens, the map resting
// at its left end for the first group's box and at its right end for the other two.
TEST(Placement, IndexSubMenusShowWholeOnTheScreen) {
    const std::string dir = "Images/IndexImage/";
    const engine::Image* map = assets_test::picture(dir + "map_bg.png");
    ASSERT_NE(map, nullptr);
    // How far the map shifts when scrolled fully to its right end, as a negative offset. A map
    // 1536 wide on a screen 1024 wide gives -512.
    const double rightEnd = -(map->width - assets_test::kScreenW);
    struct Box3 {
        std::string picture;
        double x, y, mapX;
    };
    for (const char* lang : kEditions) {
        SCOPED_TRACE(std::string("edition \"") + lang + "\"");
        // The third box has no language suffix, as a single picture serves all editions.
        for (const Box3& b : {Box3{dir + "map_2Btn_0box" + lang + ".png", 110, 182, 0},
                              Box3{dir + "map_14Btn_0box" + lang + ".png", 1072, 650, rightEnd},
                              Box3{dir + "map_16Btn_0box.png", 1400, 340, rightEnd}}) {
            const engine::Image* box = assets_test::picture(b.picture);
            ASSERT_NE(box, nullptr) << b.picture;
            // Box positions are given on the map, so the map's own offset is added. With an offset
            // of -512, the box at 1072 shows at 560 and the one at 1400 at 888.
            const Box shown = Placed{box, b.x + b.mapX, b.y}.bounds();
            EXPECT_TRUE(shown.inside(screenBox())) << b.picture << " at " << describe(shown);
        }
    }
}

// A sign-board page as the pages give it: its folder and prefix, and its signs.
struct SignPage {
    // Row i of each array holds the x and y of sign i + 1, the lights being the highlight rings
    // and the labels the boards. The three arrays must keep the same order, because the test pairs
    // them by index.
    int page;
    std::string dir, prefix;
    bool sheet;  // page 26 keeps its boards and lights in sprite sheets
    double lights[5][2];
    double labels[5][2];
    double otherLabels[5][2];  // page 25 (non-Korean) and 26 (English) use a second set
};
// Pages 23 and 24 have just one set of board positions, so their second set repeats the first.
const SignPage kSignPages[] = {
    {23,
     "Images/Scenes/p23/",
     "p23",
     false,
     {{65, 246}, {110, 515}, {342, 628}, {486, 436}, {167, 32}},
     {{252, 335}, {165, 818}, {431, 760}, {600, 433}, {737, 173}},
     {{252, 335}, {165, 818}, {431, 760}, {600, 433}, {737, 173}}},
    {24,
     "Images/Scenes/p24/",
     "p24",
     false,
     {{136, 661}, {473, 540}, {364, 282}, {245, 32}, {786, 204}},
     {{162, 825}, {587, 649}, {424, 368}, {264, 135}, {827, 304}},
     {{162, 825}, {587, 649}, {424, 368}, {264, 135}, {827, 304}}},
    {25,
     "Images/Scenes/p25/",
     "p25",
     false,
     {{441, 391}, {282, 569}, {77, 164}, {546, 155}, {209, 338}},
     {{588, 497}, {386, 722}, {214, 290}, {716, 293}, {328, 425}},
     {{582, 497}, {383, 722}, {211, 290}, {715, 293}, {324, 424}}},
    {26,
     "Images/Scenes/p26/",
     "p26",
     true,
     {{381, 290}, {136, 556}, {408, 141}, {34, 301}, {477, 528}},
     {{436, 439}, {231, 733}, {476, 119}, {244, 404}, {552, 646}},
     {{432, 439}, {227, 733}, {472, 120}, {240, 404}, {550, 646}}},
};

// Page 26 spreads its frames over two sheets, and the first sheet that has the name wins. The
// lookup does not go through sheetFrame, because a miss in the first sheet is normal and must not
// be recorded as a failure. Null means that neither has it.
const engine::Image* signPicture(const SignPage& p, const std::string& name) {
    if (!p.sheet) return assets_test::picture(p.dir + name);
    for (const char* sheet :
         {"Images/Scenes/p26/p26_texture_0.plist", "Images/Scenes/p26/p26_texture_1.plist"})
        if (const engine::Image* img = assets_test::frame(sheet, name)) return img;
    return nullptr;
}

// The sign-board pages open on the map's bottom-left corner: a board there is either wholly on the
// screen, clear of the navigation buttons, or wholly off it (found by scrolling); and no board
// covers the highlight ring of another sign's place.
TEST(Placement, SignBoardsOpenClearOfTheButtonsAndNeverCoverAnotherPlace) {
    const std::string common = "Images/Scenes/CommonImages/";
    const engine::Image* left = assets_test::picture("Images/common_Btn_L.png");
    const engine::Image* right = assets_test::picture(common + "common_Btn_R.png");
    const engine::Image* index = assets_test::picture(common + "common_Index_Button.png");
    ASSERT_TRUE(left && right && index);
    // The last two values are the anchor, which pins the first two buttons by a corner and the
    // index button by the middle of its edge. Their boxes follow from the picture sizes, so a
    // larger button takes more room from the boards.
    const Box buttons[] = {Placed{left, 0, 0, 0, 0}.bounds(),
                           Placed{right, assets_test::kScreenW, 0, 1, 0}.bounds(),
                           Placed{index, assets_test::kScreenW / 2, assets_test::kScreenH, 0.5, 1}.bounds()};
    for (const SignPage& p : kSignPages)
        for (const char* lang : kEditions) {
            SCOPED_TRACE("page " + std::to_string(p.page) + ", edition \"" + lang + "\"");
            // The same board can sit a few pixels apart between editions: sign 1 of page 26 is at
            // x = 432 in English and at 436 in the other two.
            const bool other = (p.page == 25 && std::string(lang) != "_kr") || (p.page == 26 && !*lang);
            std::vector<Placed> lights;
            // The rings of all five signs are placed first, as each board is compared with the
            // four others.
            for (int i = 0; i < 5; ++i) {
                lights.push_back({signPicture(p, p.prefix + "_BG_T_" + std::to_string(i + 1) + ".png"),
                                  p.lights[i][0], p.lights[i][1], 0, 0});
                ASSERT_NE(lights.back().image, nullptr);
            }
            for (int i = 0; i < 5; ++i) {
                const double* at = other ? p.otherLabels[i] : p.labels[i];
                const engine::Image* board =
                    signPicture(p, p.prefix + "_BG_T_" + std::to_string(i + 1) + "txt" + lang + ".png");
                ASSERT_NE(board, nullptr);
                const Box box = Placed{board, at[0], at[1], 0, 0}.visibleBounds();
                // A board that is partly visible satisfies neither condition, and that is the case
                // being ruled out.
                const bool onScreen = box.inside(screenBox()), offScreen = !box.intersects(screenBox());
                EXPECT_TRUE(onScreen || offScreen)
                    << "board " << i + 1 << " at " << describe(box) << " opens cut by the screen's edge";
                for (const Box& b : buttons)
                    EXPECT_FALSE(box.intersects(b))
                        << "board " << i + 1 << " opens under a navigation button";
                for (int j = 0; j < 5; ++j) {
                    // A board may cover the ring of its own sign; only the other places have to
                    // stay visible.
                    if (j == i) continue;
                    EXPECT_EQ(assets_test::pixelsInside(lights[j], box, 60), 0)
                        << "board " << i + 1 << " covers the place of sign " << j + 1;
                }
            }
        }
}

// The card panel the sign-board pages slide in is opaque: the map does not show through it.
TEST(Placement, TheSignCardPanelIsOpaque) {
    const engine::Image* panel = assets_test::picture("Images/Scenes/CommonImages/common_VB_long.png");
    ASSERT_NE(panel, nullptr);
    int seeThrough = 0;
    // A rim of 30 pixels is left out and every fourth pixel is read in both directions. At the
    // panel's fixed size of 420 x 700 that is 90 x 160 samples.
    for (int y = 30; y < panel->height - 30; y += 4)
        for (int x = 30; x < panel->width - 30; x += 4)
            seeThrough += assets_test::pixel(*panel, x, y).a < 250;
    EXPECT_EQ(seeThrough, 0);
}

}  // namespace
