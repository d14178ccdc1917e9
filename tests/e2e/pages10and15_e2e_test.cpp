// Pages 10 and 15 in the book's executable, headless, in each language, on the generated pictures
// (linked in as the installed package leaves them) and the app's own assets (the timelines and the
// robots): on page 10 the robot talks, the slider opens the magnifier half way and the word pop-up
// springs up; on page 15 a tap opens the large pop-up over the shadow layer, the
// next tap closes it, and on the second picture the word pop-up springs up. The dumps and the audio
// log are checked; the screenshots are kept in shots/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The first node showing a file whose name is `name` (sheet frames aside), or null.
const json* findResourceFile(const json& root, const std::string& name) {
    const json* found = nullptr;
    forEach(root, [&](const json& n) {
        if (!found && n.value("resource", "").ends_with("/" + name)) found = &n;
    });
    return found;
}

struct Language {
    const char* code;    // --lang
    const char* suffix;  // in the asset names
};
const Language kLanguages[] = {{"ko", "_kr"}, {"en", ""}, {"ja", "_jp"}};

/// Runs the book from page `page` with `script` in a fresh folder; the shots go to shots/.
BookRun runPage(const std::string& page, const Language& language, const std::string& script) {
    fs::path dir = freshFolder("p" + page + "_" + language.code);
    linkGeneratedPictures(dir / "data");
    return runBookIn(dir, page, language.code, script);
}

TEST(PlanetPagesEndToEnd, PageTenRobotMagnifierAndWordPopupInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code;
        const bool explains = true;  // every edition explains the word
        std::string talk = shot("p10_robot_talking_" + code + ".png");
        std::string half = shot("p10_magnifier_half_" + code + ".png");
        std::string word = shot("p10_word_popup_" + code + ".png");
        BookRun run = runPage("10", language,
                              "expect-scene P10\n"
                              "wait 1.6                      # faded in\n"
                              "tap 62 357                    # the robot\n"
                              "wait 0.6\n"
                              "dump talk.json\n"
                              "shot " +
                                  talk +
                                  "\n"
                                  "drag 130 250 367 250 0.5      # the slider half way\n"
                                  "frames 2\n"
                                  "dump half.json\n"
                                  "shot " +
                                  half +
                                  "\n"
                                  "tap 900 635                   # the marked word of the first picture\n"
                                  "wait 0.5\n"
                                  "dump word.json\n"
                                  "shot " +
                                  word +
                                  "\n"
                                  "expect-scene P10\n");

        EXPECT_TRUE(hasLine(run.log, "run stand animation [0]"));
        EXPECT_TRUE(hasLine(run.log, "run talk animation [0]"));
        const std::string sound = "effect-play " + run.data.string() + "/Sound/";
        EXPECT_TRUE(hasLine(run.audio, sound + "blip_voice.mp3")) << run.audio;
        EXPECT_TRUE(hasLine(run.audio, sound + "slidebar.mp3")) << run.audio;
        EXPECT_EQ(hasLine(run.audio, sound + "wordexplain.mp3"), explains) << run.audio;

        json talkDump = json::parse(readFile(run.dir / "talk.json"));
        EXPECT_EQ(talkDump["scene"], "P10");
        const json* bubble =
            findResourceFile(talkDump["root"], std::string("p10_BB") + language.suffix + ".png");
        ASSERT_TRUE(bubble);
        EXPECT_EQ((*bubble)["opacity"], 255);

        // Half way: the left half of the strips opaque, a soft edge, the rest transparent.
        json halfDump = json::parse(readFile(run.dir / "half.json"));
        int strips = 0, opaque = 0, soft = 0;
        forEach(halfDump["root"], [&](const json& n) {
            if (!n.value("resource", "").ends_with("/p10_magnifier.png")) return;
            ++strips;
            int opacity = n["opacity"].get<int>();
            opaque += opacity == 255;
            soft += opacity > 0 && opacity < 255;
        });
        EXPECT_EQ(strips, 480);
        EXPECT_GT(opaque, 150);
        EXPECT_LT(opaque, 330);
        EXPECT_EQ(soft, 6);

        json wordDump = json::parse(readFile(run.dir / "word.json"));
        const json* pop =
            findResourceFile(wordDump["root"], std::string("VB_9_pop") + language.suffix + ".png");
        ASSERT_TRUE(pop);
        EXPECT_EQ((*pop)["visible"], explains);
        for (const std::string& path : {talk, half, word}) expectScreen(path);
    }
}

TEST(PlanetPagesEndToEnd, PageFifteenLargePopupAndWordPopupInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code;
        const bool explains = true;  // every edition explains the word
        std::string popup = shot("p15_large_popup_" + code + ".png");
        std::string word = shot("p15_word_popup_" + code + ".png");
        BookRun run = runPage("15", language,
                              "expect-scene P15\n"
                              "wait 1.6\n"
                              "tap 760 560                   # the first picture\n"
                              "wait 0.7\n"
                              "dump popup.json\n"
                              "shot " +
                                  popup +
                                  "\n"
                                  "tap 100 700                   # closes it\n"
                                  "wait 0.5\n"
                                  "dump closed.json\n"
                                  "drag 900 500 560 500 0.3      # the picture panel to its second picture\n"
                                  "wait 0.6\n"
                                  "tap 880 625                   # the marked word\n"
                                  "wait 0.5\n"
                                  "dump word.json\n"
                                  "shot " +
                                  word +
                                  "\n"
                                  "expect-scene P15\n");

        const std::string sound = "effect-play " + run.data.string() + "/Sound/PopupSound.mp3";
        size_t sounds = 0;
        for (size_t at = run.audio.find(sound + "\n"); at != std::string::npos;
             at = run.audio.find(sound + "\n", at + 1))
            ++sounds;
        EXPECT_EQ(sounds, explains ? 2u : 1u) << run.audio;  // the pop-up, then the word

        json popupDump = json::parse(readFile(run.dir / "popup.json"));
        const json* large =
            findResourceFile(popupDump["root"], std::string("VB_15_1_Popup") + language.suffix + ".png");
        ASSERT_TRUE(large);
        EXPECT_EQ((*large)["opacity"], 255);
        EXPECT_EQ((*large)["position"][0].get<float>(), 512);
        bool shadow = false;
        forEach(popupDump["root"],
                [&](const json& n) { shadow = shadow || n.value("name", "") == "ShadowLayer"; });
        EXPECT_TRUE(shadow);

        json closedDump = json::parse(readFile(run.dir / "closed.json"));
        EXPECT_FALSE(
            findResourceFile(closedDump["root"], std::string("VB_15_1_Popup") + language.suffix + ".png"));
        bool closedShadow = false;
        forEach(closedDump["root"],
                [&](const json& n) { closedShadow = closedShadow || n.value("name", "") == "ShadowLayer"; });
        EXPECT_FALSE(closedShadow);

        json wordDump = json::parse(readFile(run.dir / "word.json"));
        const json* pop =
            findResourceFile(wordDump["root"], std::string("VB_9_pop") + language.suffix + ".png");
        ASSERT_TRUE(pop);
        EXPECT_EQ((*pop)["visible"], explains);
        for (const std::string& path : {popup, word}) expectScreen(path);
    }
}

}  // namespace
}  // namespace e2e
