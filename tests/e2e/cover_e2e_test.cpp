// The cover and the index map in the book's executable, headless, in each language: from the
// loading scene of a launch whose package is installed, through the cover and its two boxes, a tap
// on the index button, a flight to page 12's stop and page 12 arriving, and the back key back to
// the cover. Screenshots of the cover, the two boxes and the map are kept in shots/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json* findNode(const json& node, const std::function<bool(const json&)>& match) {
    if (match(node)) return &node;
    for (const json& child : node["children"])
        if (const json* found = findNode(child, match)) return found;
    return nullptr;
}

struct Language {
    const char* code;  // the device language
    int stored;        // "isLanguage"
    const char* title;
    const char* infoBox;
    const char* settingBox;
};

class CoverEndToEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        installed = freshFolder("cover_installed");
        ASSERT_TRUE(unpack(ASTRELLE_PACKAGE_ZIP, installed));
    }
    static void TearDownTestSuite() { fs::remove_all(installed); }

    static inline fs::path installed;
};

TEST_F(CoverEndToEnd, FromTheLoadingSceneThroughCoverAndMapAndBackInEveryLanguage) {
    const Language languages[] = {
        {"ko", 1, "main_title_kr.png", "info_box_kr.png", "setting_box_Kr.png"},
        {"en", 2, "main_title_en.png", "info_box.png", "setting_box_Kr_eng.png"},
        {"ja", 3, "main_title_jp.png", "info_box_jp.png", "setting_box_jp.png"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        fs::path dir = freshFolder(std::string("cover_") + language.code);
        fs::path data = dir / "data";
        fs::copy(installed, data, fs::copy_options::recursive);
        writeInstalledSettings(data, language.stored, language.code, true, 28);

        const std::string code = language.code;
        std::string script =
            "expect-scene LoadScene\n"
            "until-scene CoverScene 60\n"
            "wait 1\n"
            "dump cover.json\n"
            "shot " +
            shot("cover_" + code + ".png") +
            "\n"
            "tap 985 440                   # the info button\n"
            "wait 0.6\n"
            "dump info.json\n"
            "shot " +
            shot("cover_info_" + code + ".png") +
            "\n"
            "tap 85 440                    # closes it\n"
            "wait 0.6\n"
            "tap 984 330                   # the settings button\n"
            "wait 0.5\n"
            "shot " +
            shot("cover_settings_" + code + ".png") +
            "\n"
            "tap 566 330                   # closes it\n"
            "wait 0.5\n"
            "tap 510 708                   # the index button\n"
            "until-scene IndexScene 30\n"
            "wait 3.2                      # the first flight, to the cover's stop\n"
            "dump map.json\n"
            "shot " +
            shot("map_" + code + ".png") +
            "\n"
            "tap 370 298                   # page 12's stop\n"
            "wait 1\n"
            "dump flight.json\n"
            "wait 2.6\n"
            "until-scene P12 30\n"
            "key back\n"
            "until-scene CoverScene 30\n"
            "dump back.json\n";
        BookRun run = launchBook(dir, "", code, script);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const std::string& log = run.log;
        const std::string& audio = run.audio;

        // The cover: its title in the book's language, the cover music, the page recorded.
        json cover = run.dump("cover.json");
        const json* title = findNode(cover["root"], [&](const json& n) {
            return n.value("resource", "").ends_with(std::string("/") + language.title);
        });
        EXPECT_TRUE(title);
        EXPECT_TRUE(hasLine(audio, "music-play " + data.string() + "/Sound/home.mp3 loop")) << audio;

        // The info box slid in with the pictures of the language.
        json info = run.dump("info.json");
        const json* box = findNode(info["root"], [&](const json& n) {
            return n.value("resource", "").ends_with(std::string("/") + language.infoBox);
        });
        ASSERT_TRUE(box);
        EXPECT_FLOAT_EQ((*box)["position"][0].get<float>(), 39);
        EXPECT_TRUE(findNode(info["root"], [&](const json& n) {
            return n.value("resource", "").ends_with(std::string("/") + language.settingBox) && !n["visible"];
        }));
        EXPECT_TRUE(hasLine(log, "do info"));
        EXPECT_TRUE(hasLine(log, "do setting"));

        // The map opened at its left end, stopped the music and flew the ship to the cover stop.
        EXPECT_TRUE(hasLine(log, "click 'index'"));
        EXPECT_TRUE(hasLine(log, "do index"));
        EXPECT_TRUE(hasLine(audio, "music-stop"));
        json map = run.dump("map.json");
        const json* ship = findNode(map["root"], [](const json& n) { return n.value("tag", 0) == 30; });
        ASSERT_TRUE(ship);
        EXPECT_NEAR((*ship)["position"][0].get<float>(), 288, 0.5);
        EXPECT_NEAR((*ship)["position"][1].get<float>(), 90, 0.5);

        // Page 12's stop: the ship on its way and twinkle 6 blinking.
        json flight = run.dump("flight.json");
        const json* twinkle = findNode(flight["root"], [](const json& n) {
            return n.contains("position") && n["position"][0] == 355.0 && n["position"][1] == 323.0;
        });
        ASSERT_TRUE(twinkle);
        EXPECT_GT((*twinkle)["opacity"].get<int>(), 0);

        // The back key led to the cover, which recorded itself again.
        EXPECT_EQ(run.dump("back.json")["scene"], "CoverScene");
        EXPECT_EQ(engine::SettingsStore(data.string()).getInt("isPageIndex"), 28);

        for (const char* screen : {"cover_", "cover_info_", "cover_settings_", "map_"})
            expectScreen(shot(screen + code + ".png"));
        if (!HasFailure()) fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace e2e
