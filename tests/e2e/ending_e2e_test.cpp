// The last six pages in the book's executable, headless, in each language, on the unpacked resource
// package: page 22 started by --start-scene with the tutorial on (its guide dismissed), steered by
// the tilt until its flight hands over to page 23 by itself; a sign chosen on pages 23 to 26, each
// left by its next button; on page 27 the talk, the ship and the credit roll, the picture-credits
// panel opened and closed, and the home button back to the cover. No picture, sheet, timeline or
// sound is missing on the way. A screenshot of every scene, and a contact sheet of them per
// language, are kept in shots/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

struct Language {
    const char* code;  // the device language
    int stored;        // "isLanguage"
    const char* suffix;
    // A point on a sign's label on pages 23 to 26 (the map at its start).
    float p25LabelX, p26LabelX, p26LabelY;
};

class EndingEndToEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        installed = freshFolder("ending_installed");
        ASSERT_TRUE(unpack(ASTRELLE_PACKAGE_ZIP, installed));
    }
    static void TearDownTestSuite() { fs::remove_all(installed); }
    static inline fs::path installed;
};

TEST_F(EndingEndToEnd, FromTheFlightThroughTheSignBoardsToTheEndingAndHomeInEveryLanguage) {
    const Language languages[] = {
        {"ko", 1, "_kr", 224, 486, 129},
        {"en", 2, "", 221, 482, 130},
        {"ja", 3, "_jp", 221, 486, 129},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code;
        fs::path dir = freshFolder("ending_" + code);
        fs::path data = dir / "data";
        fs::copy(installed, data, fs::copy_options::recursive);
        writeInstalledSettings(data, language.stored, language.code, true, 21);
        auto screen = [&](const std::string& name) { return shot(name + "_" + code + ".png"); };
        auto takeShot = [&](const std::string& name) { return "shot " + screen(name) + "\n"; };

        std::string script =
            "expect-scene P22\n"
            "wait 1.2\n" +
            takeShot("p22_guide") +
            "tap 100 600                   # the guide's picture: it slides out\n"
            "wait 10\n"
            "accel -0.6 0 -1\n"
            "accel -0.6 0 -1\n"
            "accel -0.6 0 -1\n"
            "wait 3\n" +
            takeShot("p22") +
            "accel 0.6 0 -1\n"
            "until-scene P23 60            # the flight hands over by itself\n"
            "wait 1.2\n"
            "tap 100 600                   # page 23's guide\n"
            "wait 1.5\n"
            "tap 262 345                   # sign 1's label\n"
            "wait 1.2\n"
            "dump p23.json\n" +
            takeShot("p23") +
            "tap 1000 30                   # next\n"
            "until-scene P24 10\n"
            "wait 2\n"
            "tap 274 145                   # sign 4\n"
            "wait 1.2\n" +
            takeShot("p24") +
            "tap 1000 30\n"
            "until-scene P25 10\n"
            "wait 2\n"
            "tap " +
            std::to_string(language.p25LabelX) +
            " 300                   # sign 3\n"
            "wait 1.2\n" +
            takeShot("p25") +
            "tap 1000 30\n"
            "until-scene P26 10\n"
            "wait 2\n"
            "tap " +
            std::to_string(language.p26LabelX) + " " + std::to_string(language.p26LabelY) +
            "   # sign 3\n"
            "wait 1.2\n" +
            takeShot("p26") +
            "tap 1000 30\n"
            "until-scene P27 10\n"
            "wait 8\n" +
            takeShot("p27_talk") +
            "wait 17                       # the robots fly off, the ship comes\n"
            "wait 5\n" +
            takeShot("p27") +
            "tap 920 62                    # the picture credits\n"
            "wait 1.5\n" +
            takeShot("p27_credits") +
            "tap 955 723                   # its close button\n"
            "wait 0.5\n"
            "dump p27.json\n"
            "tap 76 690                    # home\n"
            "wait 1.5\n"
            "until-scene CoverScene 20\n"
            "wait 1\n" +
            takeShot("ending_cover");
        BookRun run = launchBook(dir, "22", code, script);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const std::string& log = run.log;
        const std::string& audio = run.audio;
        EXPECT_EQ(missingFileLines(log), std::vector<std::string>{});

        // Page 22's music, then the book's from page 23 on, then the ending's.
        size_t flight = audio.find("music-play " + data.string() + "/Sound/p22_BGM.mp3 loop");
        size_t book = audio.find("music-play " + data.string() + "/Sound/main_BGM.mp3 loop");
        size_t ending = audio.find("music-play " + data.string() + "/Sound/ending.mp3 loop");
        ASSERT_NE(flight, std::string::npos) << audio;
        ASSERT_NE(book, std::string::npos) << audio;
        ASSERT_NE(ending, std::string::npos) << audio;
        EXPECT_LT(flight, book);
        EXPECT_LT(book, ending);

        // The flight was steered, and each sign-board page chose its sign with the select sound.
        EXPECT_TRUE(log.find("accele x : -0.600000") != std::string::npos);
        EXPECT_TRUE(hasLine(log, "translate done"));
        EXPECT_TRUE(hasLine(log, "P23::onTouchBegan::select-->0"));
        size_t selects = 0;
        for (size_t at = audio.find("/Sound/p4_light_on.mp3"); at != std::string::npos;
             at = audio.find("/Sound/p4_light_on.mp3", at + 1))
            selects += audio.compare(audio.rfind('\n', at) + 1, 11, "effect-play") == 0;
        EXPECT_EQ(selects, 4u) << audio;
        json p23 = run.dump("p23.json");
        EXPECT_EQ(p23["scene"], "P23");

        // The ending ran its course and went home.
        for (const char* line : {"robot fly", "set button is enable", "click 'images credit'", "touch home"})
            EXPECT_TRUE(hasLine(log, line)) << line;
        EXPECT_EQ(engine::SettingsStore(data.string()).getInt("isPageIndex"), 28);

        std::vector<engine::Image> taken;
        for (const char* name : {"p22_guide", "p22", "p23", "p24", "p25", "p26", "p27_talk", "p27",
                                 "p27_credits", "ending_cover"}) {
            expectScreen(screen(name));
            auto image = engine::Image::load(screen(name));
            ASSERT_TRUE(image) << name;
            taken.push_back(std::move(*image));
        }
        // One picture of the whole run for a reviewer.
        EXPECT_TRUE(contactSheet(taken, 5).savePng(screen("ending_sheet")));
        if (!HasFailure()) fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace e2e
