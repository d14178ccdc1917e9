// Pages 5 to 8 in the book's executable, headless, in each language, on the generated pictures (as
// the installed package leaves them) and the app's own assets: page 5 with Moon A dragged up and
// its shadow slid left; page 6 with the Moon on its way and the tide picture following it; page 7
// with a label shown and a card's bubble open while the robot talks; page 8 with the slider at 0,
// 45 and 100 and a label explained. The logs, the audio log and the dumps are checked; the
// screenshots are kept in shots/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The opacity of the node showing `name`; -1 when there is none.
int opacityOf(const json& dump, const std::string& name) {
    // A missing picture gives -1 and not 0, so a check for opacity 0 also proves that the picture
    // is in the dump, only hidden: were p7_10_txt absent, the page 7 check that expects 0 would
    // fail.
    const json* node = findResource(dump["root"], name);
    return node ? (*node)["opacity"].get<int>() : -1;
}

// One edition of the book, seen from three sides: the value for the command line, the number for
// the settings and the ending of the picture names. A row has to name the same language in all
// three, or a run would be checked against the pictures of another edition.
struct Language {
    const char* code;  // --lang
    int stored;        // "isLanguage"
    // Goes between the stem and ".png" and is empty for English: "p5_A_title" becomes
    // p5_A_title_kr.png for Korean and plain p5_A_title.png for English.
    const char* suffix;
};
const Language kLanguages[] = {{"ko", 1, "_kr"}, {"en", 2, ""}, {"ja", 3, "_jp"}};

// Prepares the data directory first and starts the book last, because the book is to find its
// pictures and settings already in place. The folder is named after page and language, as in
// p5_ko, so the runs of the different tests and languages stay apart.
BookRun runPage(int page, const Language& language, const std::string& script) {
    fs::path dir = freshFolder("p" + std::to_string(page) + "_" + language.code);
    linkGeneratedPictures(dir / "data");
    // The stored number and the code come from the same row as the language given to the run
    // below, so the settings and the command line agree.
    writeInstalledSettings(dir / "data", language.stored, language.code, false, std::nullopt);
    return runBookIn(dir, std::to_string(page), language.code, script);
}

// Two script coordinates parted by a space. std::to_string writes a float with six decimals, so
// 512.5 and 248 become "512.500000 248.000000".
std::string point(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y);
}

TEST(Pages5to8EndToEnd, PageFiveMoonDraggedUpSlidesItsShadow) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string screen = shot("p5_" + std::string(language.code) + ".png");
        // The drag ends at y 700, beyond the 660 expected of the Moon further down, so the check
        // shows that the box stops it and not that it merely follows the finger.
        BookRun run = runPage(5, language,
                              "expect-scene P5\n"
                              "wait 1.6                     # faded in\n"
                              "drag 285 595 285 700 0.3     # Moon A up to the top of its box\n"
                              "dump p5.json\n"
                              "shot " +
                                  screen + "\n");
        json dump = run.dump("p5.json");
        EXPECT_EQ(dump["scene"], "P5");
        const json* moon = findResource(dump["root"], "p5_A_moon.png");
        const json* shadow = findResource(dump["root"], "p5_R_A_shadow.png");
        // Both pointers are dereferenced below, so a missing picture has to end the test here. An
        // ASSERT leaves the whole test, which means the remaining languages are not run.
        ASSERT_TRUE(moon && shadow);
        EXPECT_LE((*moon)["position"][0].get<float>(), 305);
        EXPECT_FLOAT_EQ((*moon)["position"][1].get<float>(), 660);
        EXPECT_FLOAT_EQ((*shadow)["position"][0].get<float>(), 687);
        EXPECT_TRUE(findResource(dump["root"], "p5_A_title" + std::string(language.suffix) + ".png"));
        EXPECT_TRUE(run.played("Sound/p5_moonbutton.mp3")) << run.audio;
        expectScreen(screen);
        // HasFailure covers the whole test so far, not just this language: after a failure in
        // Korean, the English and Japanese folders are kept too, even if their own checks pass.
        if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
    }
}

TEST(Pages5to8EndToEnd, PageSixTideFollowsTheMoon) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string screen = shot("p6_" + std::string(language.code) + ".png");
        // The length of the wait decides how far the Moon has come, and with it the tide picture.
        // Whoever changes it must also change the 10 in both the log line and the picture name
        // below.
        BookRun run = runPage(6, language,
                              "expect-scene P6\n"
                              "wait 2.5                     # both robots animated, the Moon 32 degrees on\n"
                              "dump p6.json\n"
                              "shot " +
                                  screen + "\n");
        json dump = run.dump("p6.json");
        EXPECT_EQ(dump["scene"], "P6");
        EXPECT_TRUE(hasLine(run.log, "vb index: 10")) << run.log;
        EXPECT_TRUE(findResource(dump["root"], "P06_VB_Images_10.png"));
        EXPECT_TRUE(findResource(dump["root"], "VB_6_txt" + std::string(language.suffix) + ".png"));
        const json* moon = findResource(dump["root"], "p6_moon.png");
        ASSERT_TRUE(moon);
        EXPECT_LT((*moon)["position"][1].get<float>(), 509);  // clockwise: below the Earth
        expectScreen(screen);
        if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
    }
}

TEST(Pages5to8EndToEnd, PageSevenLabelAndCardBubbleWithTheRobotTalking) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string suffix = language.suffix;
        const std::string screen = shot("p7_" + std::string(language.code) + ".png");
        // The wait after the two taps serves both of them. The checks ask for exactly 255, so a
        // dump taken while a text is still part way to full opacity would fail.
        BookRun run = runPage(7, language,
                              "expect-scene P7\n"
                              "wait 1.6\n"
                              "tap 270 465                  # object 3\n"
                              "tap 280 283                  # card 9\n"
                              "wait 0.6\n"
                              "dump p7.json\n"
                              "shot " +
                                  screen + "\n");
        json dump = run.dump("p7.json");
        EXPECT_EQ(dump["scene"], "P7");
        EXPECT_EQ(opacityOf(dump, "p7_3_txt" + suffix + ".png"), 255);
        EXPECT_EQ(opacityOf(dump, "p7_9_txt" + suffix + ".png"), 255);
        // Neither of these two was tapped: the taps must show their own texts and leave the others
        // hidden.
        EXPECT_EQ(opacityOf(dump, "p7_10_txt" + suffix + ".png"), 0);
        EXPECT_EQ(opacityOf(dump, "p7_1_txt" + suffix + ".png"), 0);
        EXPECT_TRUE(hasLine(run.log, "run stand animation [0]")) << run.log;
        EXPECT_TRUE(hasLine(run.log, "run talk animation [0]")) << run.log;
        EXPECT_TRUE(run.played("Sound/blip_voice.mp3")) << run.audio;
        expectScreen(screen);
        if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
    }
}

TEST(Pages5to8EndToEnd, PageEightPeeledAtZeroFortyFiveAndAHundred) {
    // The slider stands 37 px left of the picture panel's right edge less 17, at y 238, and spans
    // its track's width; its value runs from 0 at its left end to 100 at its right end.
    auto track =
        engine::Image::load(std::string(ASTRELLE_ASSETS_DIR) + "/Images/Scenes/CommonImages/sliderTrack.png");
    auto frame = engine::Image::load(std::string(ASTRELLE_ASSETS_DIR) +
                                     "/Images/Scenes/CommonImages/common_VB_short.png");
    // The tap points are worked out from the sizes of these two pictures, so without them there is
    // nothing to aim at.
    ASSERT_TRUE(track && frame);
    // Here right is the x of the track's right end, and right - width that of its left end. With a
    // panel 400 wide and a track 200 wide, say, the track would run from 387 to 587.
    float right = 1024.0f - static_cast<float>(frame->width) - 37, width = static_cast<float>(track->width);
    // Half the track's height is added so that the taps land on its middle line: a track 20 high
    // would give y 248.
    float y = 238 + static_cast<float>(track->height) / 2;
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code, suffix = language.suffix;
        const std::string at0 = shot("p8_slider0_" + code + ".png"),
                          at45 = shot("p8_slider45_" + code + ".png"),
                          at100 = shot("p8_slider100_" + code + ".png");
        // All three slider positions come from one run, so each step starts from where the last
        // one left the page. The tap at 0.455 of the width aims between 45 and 46, where a small
        // rounding error in the coordinates cannot tip the value to 44 or 46. The last slider tap
        // stays one pixel inside the right end, to hit the track.
        BookRun run = runPage(8, language,
                              "expect-scene P8\n"
                              "wait 1.6\n"
                              "dump at0.json\n"
                              "shot " +
                                  at0 + "\n" + "tap " + point(right - width + 0.455f * width, y) +
                                  "   # 45\n"
                                  "wait 0.2\n"
                                  "dump at45.json\n"
                                  "shot " +
                                  at45 + "\n" + "tap " + point(right - 1, y) +
                                  "   # 100\n"
                                  "tap 80 600                   # label 1: explained\n"
                                  "wait 0.6\n"
                                  "dump at100.json\n"
                                  "shot " +
                                  at100 + "\n");
        json zero = run.dump("at0.json"), mid = run.dump("at45.json"), full = run.dump("at100.json");
        EXPECT_EQ(zero["scene"], "P8");
        EXPECT_EQ(opacityOf(zero, "p8_1corona.png"), 255);
        EXPECT_EQ(opacityOf(zero, "p8_2convective" + suffix + ".png"), 255);
        EXPECT_EQ(opacityOf(zero, "p8_2txt" + suffix + ".png"), 0);

        EXPECT_EQ(opacityOf(mid, "p8_1corona.png"), 0);
        // The layer and its text cross-fade, so their opacities add up to 255: 8.5 times 14 is 119
        // for the text, which leaves 136 for the layer. At 8.5 a step, a full fade takes 30 steps.
        EXPECT_EQ(opacityOf(mid, "p8_2convective" + suffix + ".png"), 255 - 119);  // 8.5 (45 - 31)
        EXPECT_EQ(opacityOf(mid, "p8_2txt" + suffix + ".png"), 119);
        // The next layer is still whole at 45; the dump at the right end finds it gone.
        EXPECT_EQ(opacityOf(mid, "p8_3radiative" + suffix + ".png"), 255);

        EXPECT_EQ(opacityOf(full, "p8_3radiative" + suffix + ".png"), 0);
        EXPECT_EQ(opacityOf(full, "p8_3txt" + suffix + ".png"), 255);
        EXPECT_EQ(opacityOf(full, "p8_4txt" + suffix + ".png"), 255);
        // The core stays opaque even at the right end, while the radiative layer has faded out.
        EXPECT_EQ(opacityOf(full, "p8_4core" + suffix + ".png"), 255);
        EXPECT_EQ(opacityOf(full, "p8_1BB" + suffix + ".png"), 255);
        EXPECT_TRUE(hasLine(run.log, "run talk animation [0]")) << run.log;
        EXPECT_TRUE(run.played("Sound/slidebar.mp3")) << run.audio;
        EXPECT_TRUE(run.played("Sound/blip_voice.mp3")) << run.audio;
        for (const std::string& screen : {at0, at45, at100}) expectScreen(screen);
        if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
    }
}

}  // namespace
}  // namespace e2e
