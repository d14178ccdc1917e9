// The opening film and the orbit pages in the book's executable, headless, in each language, on the
// generated pictures (linked in as the installed package leaves them) and the app's own assets:
// from the cover, the start button's take-off into page 1, the whole film (landing, six bubbles,
// closing, take-off, about 40 s of simulated time) and page 2 taking over by itself, where a tap on
// the Sun shows the three names; and page 4 with the Sun's light switched on. The logs, the audio
// log and the dumps are checked; the screenshots are kept in shots/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

size_t lineAt(const std::string& text, const std::string& line) {
    return text.find(line + "\n");
}

struct Language {
    const char* code;  // --lang
    int stored;        // "isLanguage"
    const char* suffix;
};
const Language kLanguages[] = {{"ko", 1, "_kr"}, {"en", 2, ""}, {"ja", 3, "_jp"}};

BookRun runBook(const std::string& name, const std::string& startScene, const Language& language,
                const std::string& script) {
    fs::path dir = freshFolder(name + "_" + language.code);
    linkGeneratedPictures(dir / "data");
    writeInstalledSettings(dir / "data", language.stored, language.code, false, std::nullopt);
    return runBookIn(dir, startScene, language.code, script);
}

TEST(OpeningPagesEndToEnd, TheCoversStartPlaysTheFilmIntoPageTwoWithItsNames) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code;
        const std::string screen = shot("p2_names_" + code + ".png");
        BookRun run = runBook("opening", "cover", language,
                              "expect-scene CoverScene\n"
                              "wait 1\n"
                              "tap 512 280                  # start\n"
                              "until-scene P1 30\n"
                              "dump p1.json\n"
                              "wait 12\n"
                              "dump talk.json               # bubbles on the way\n"
                              "until-scene P2 120\n"
                              "wait 1.6                     # faded in\n"
                              "tap 313 488                  # the Sun: the three names\n"
                              "wait 0.6\n"
                              "dump p2.json\n"
                              "shot " +
                                  screen + "\n");
        // The film in order: the start, the landing, the six bubbles, the take-off, page 2.
        std::vector<std::string> order = {"click 'start'", "do start", "play landing",
                                          "the robots start to talk."};
        for (int i = 0; i < 6; ++i) order.push_back("show talk -- " + std::to_string(i));
        order.push_back("the ship going to the space");
        size_t at = 0;
        for (const std::string& line : order) {
            size_t found = run.log.find(line + "\n", at);
            EXPECT_NE(found, std::string::npos) << line << "\n" << run.log;
            if (found != std::string::npos) at = found;
        }
        EXPECT_TRUE(hasLine(run.log, "P1::onEnterTransitionDidFinish"));
        EXPECT_NE(lineAt(run.audio, "effect-play " + run.data.string() + "/Sound/landing.mp3"),
                  std::string::npos)
            << run.audio;
        EXPECT_NE(lineAt(run.audio, "effect-play " + run.data.string() + "/Sound/go.mp3"), std::string::npos);
        EXPECT_NE(lineAt(run.audio, "music-play " + run.data.string() + "/Sound/main_BGM.mp3 loop"),
                  std::string::npos);

        json p1 = json::parse(readFile(run.dir / "p1.json"));
        EXPECT_EQ(p1["scene"], "P1");
        json talk = json::parse(readFile(run.dir / "talk.json"));
        EXPECT_EQ(talk["scene"], "P1");
        EXPECT_TRUE(findResource(talk["root"], std::string("p2_bb_1") + language.suffix + ".png"));

        json p2 = json::parse(readFile(run.dir / "p2.json"));
        EXPECT_EQ(p2["scene"], "P2");
        for (const char* name : {"p2_sun_txt", "p2_earth_txt", "p2_moon_txt"}) {
            SCOPED_TRACE(name);
            const json* label = findResource(p2["root"], std::string(name) + language.suffix + ".png");
            ASSERT_TRUE(label);
            EXPECT_TRUE((*label)["visible"].get<bool>());
            EXPECT_GT((*label)["opacity"].get<int>(), 200);
        }
        EXPECT_EQ(engine::SettingsStore(run.data.string()).getInt("isPageIndex"), 2);
        expectScreen(screen);
        if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
    }
}

TEST(OpeningPagesEndToEnd, PageFourLitByTheSun) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code;
        const std::string screen = shot("p4_lit_" + code + ".png");
        BookRun run = runBook("p4", "4", language,
                              "expect-scene P4\n"
                              "wait 1.6                     # faded in\n"
                              "dump dark.json\n"
                              "tap 50 280                   # the Sun's light on\n"
                              "wait 3                       # the Moon moves into the next sectors\n"
                              "dump lit.json\n"
                              "shot " +
                                  screen + "\n");
        EXPECT_NE(lineAt(run.audio, "effect-play " + run.data.string() + "/Sound/p4_light_on.mp3"),
                  std::string::npos)
            << run.audio;
        json dark = json::parse(readFile(run.dir / "dark.json"));
        const json* sunshine = findResource(dark["root"], "p4_2_sunshine.png");
        ASSERT_TRUE(sunshine);
        EXPECT_EQ((*sunshine)["opacity"], 0);
        // With the light off the window shows the new Moon: the picture of the Sun's own direction.
        EXPECT_TRUE(findResource(dark["root"], "P04_VB_BT_23.png"));

        json lit = json::parse(readFile(run.dir / "lit.json"));
        EXPECT_EQ(lit["scene"], "P4");
        sunshine = findResource(lit["root"], "p4_2_sunshine.png");
        ASSERT_TRUE(sunshine);
        EXPECT_EQ((*sunshine)["opacity"], 255);
        EXPECT_TRUE(findResource(lit["root"], "p4_2_earth.png"));
        EXPECT_TRUE(findResource(lit["root"], "p4_2_sun.png"));
        // About 4.6 s of revolution from 0: the Moon near 60 degrees, in sector 10 or 11.
        EXPECT_FALSE(findResource(lit["root"], "P04_VB_BT_23.png"));
        EXPECT_TRUE(findResource(lit["root"], "P04_VB_BT_10.png") ||
                    findResource(lit["root"], "P04_VB_BT_11.png"));
        expectScreen(screen);
        if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
    }
}

}  // namespace
}  // namespace e2e
