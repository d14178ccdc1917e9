// The planet pages 9 to 16 in the book's executable, headless, in each language, on the installed
// resource package and the app's own assets: from page 9 the navigation bar's next button leads
// page by page to page 16; on each page the run waits for the fade-in, taps the robot and drags
// the slider across. The dumps show each robot's bubble up and the magnifier uncovered, the log a
// talk per page and no missing file, and a screenshot per page and language is kept in shots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kFirst = 9, kLast = 16;

struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float midX() const { return (minX + maxX) / 2; }
    float midY() const { return (minY + maxY) / 2; }
};

/// The screen box of the first node of the dump that `match` accepts (rotation aside), or none.
bool findBox(const json& node, const std::function<bool(const json&)>& match, Box& box, float originX = 0,
             float originY = 0, float scaleX = 1, float scaleY = 1) {
    // The node's own space, in the screen: its bottom-left corner and scale. Scenes and layers
    // stand at their position whatever their anchor.
    bool ignoresAnchor = node.contains("className") || node["kind"] == "Scene" || node["kind"] == "Layer";
    float ax = ignoresAnchor ? 0 : node["anchor"][0].get<float>();
    float ay = ignoresAnchor ? 0 : node["anchor"][1].get<float>();
    float sx = scaleX * node["scale"][0].get<float>(), sy = scaleY * node["scale"][1].get<float>();
    float w = node["size"][0].get<float>(), h = node["size"][1].get<float>();
    float x = originX + scaleX * node["position"][0].get<float>() - sx * ax * w;
    float y = originY + scaleY * node["position"][1].get<float>() - sy * ay * h;
    if (match(node)) {
        box = {x, y, x + sx * w, y + sy * h};
        return true;
    }
    for (const json& child : node["children"])
        if (findBox(child, match, box, x, y, sx, sy)) return true;
    return false;
}

void collect(const json& node, const std::function<bool(const json&)>& match, std::vector<const json*>& out) {
    if (match(node)) out.push_back(&node);
    for (const json& child : node["children"]) collect(child, match, out);
}

std::function<bool(const json&)> named(const std::string& name) {
    return [name](const json& n) { return n.value("name", "") == name; };
}
std::function<bool(const json&)> showing(const std::string& picture) {
    return [picture](const json& n) { return n.value("resource", "").ends_with("/" + picture); };
}

struct Language {
    const char* code;    // --lang
    const char* suffix;  // in the asset names
};

/// Where the run taps each page's robot and drags its slider, read from the pages themselves.
struct PageTargets {
    Box robot, slider;
};

class PlanetPagesEndToEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        installed = freshFolder("planets_installed");
        ASSERT_TRUE(unpack(ASTRELLE_PACKAGE_ZIP, installed));
    }
    static void TearDownTestSuite() { fs::remove_all(installed); }

    /// Runs the book from page 9 with the data directory of a fresh installation.
    static BookRun runBook(const fs::path& dir, const char* language, const std::string& script) {
        fs::copy(installed, dir / "data", fs::copy_options::recursive);
        return launchBook(dir, std::to_string(kFirst), language, script);
    }

    static inline fs::path installed;
};

TEST_F(PlanetPagesEndToEnd, NextButtonLeadsThroughThePlanetsWhereEachRobotTalksAndEachSliderUncovers) {
    // A first run visits the pages to find each robot's touch area and the slider.
    std::vector<PageTargets> targets;
    {
        fs::path dir = freshFolder("planets_probe");
        std::string script;
        for (int n = kFirst; n <= kLast; ++n) {
            script +=
                "until-scene P" + std::to_string(n) + " 30\nwait 1.6\ndump p" + std::to_string(n) + ".json\n";
            if (n < kLast) script += "tap 1000 30\n";
        }
        BookRun probe = runBook(dir, "en", script);
        ASSERT_EQ(probe.exitCode, 0) << probe.stderrText << probe.log;
        for (int n = kFirst; n <= kLast; ++n) {
            json dump = probe.dump("p" + std::to_string(n) + ".json");
            PageTargets t;
            ASSERT_TRUE(findBox(dump["root"], named("s" + std::to_string(n) + "_touch"), t.robot)) << n;
            ASSERT_TRUE(findBox(
                dump["root"], [](const json& node) { return node.value("kind", "") == "Slider"; }, t.slider))
                << n;
            targets.push_back(t);
        }
        fs::remove_all(dir);
    }

    for (Language language : {Language{"ko", "_kr"}, Language{"en", ""}, Language{"ja", "_jp"}}) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code;
        fs::path dir = freshFolder("planets_" + code);
        std::ostringstream script;
        for (int n = kFirst; n <= kLast; ++n) {
            const PageTargets& t = targets[n - kFirst];
            script << "until-scene P" << n << " 30\n"
                   << "wait 1.6                      # faded in\n"
                   << "tap " << t.robot.midX() << " " << t.robot.midY() << "\n"
                   << "wait 1.5\n"
                   << "drag " << t.slider.minX + 4 << " " << t.slider.midY() << " " << t.slider.maxX + 40
                   << " " << t.slider.midY() << " 0.6\n"
                   << "frames 2\n"
                   << "dump p" << n << ".json\n"
                   << "shot " << shot("planet_p" + std::to_string(n) + "_" + code + ".png") << "\n";
            if (n < kLast) script << "tap 1000 30                   # the next button\n";
        }
        BookRun run = runBook(dir, language.code, script.str());
        ASSERT_EQ(run.exitCode, 0) << run.stderrText << run.log;
        const std::string& log = run.log;
        const std::string& audio = run.audio;
        EXPECT_EQ(missingFileLines(log), std::vector<std::string>{});
        EXPECT_EQ(missingFileLines(audio), std::vector<std::string>{});

        const int pages = kLast - kFirst + 1;
        EXPECT_EQ(linesEndingWith(log, "NEXT_BUTTON"), pages - 1);
        EXPECT_GE(linesEndingWith(log, "run talk animation [0]"), pages);
        EXPECT_TRUE(hasLine(log, "create control slider"));
        std::string data = run.data.string();
        EXPECT_EQ(linesEndingWith(audio, "effect-play " + data + "/Sound/blip_voice.mp3"), pages) << audio;
        EXPECT_EQ(linesEndingWith(audio, "effect-play " + data + "/Sound/slidebar.mp3"), pages) << audio;
        EXPECT_EQ(linesEndingWith(audio, "music-play " + data + "/Sound/main_BGM.mp3 loop"), 1) << audio;

        for (int n = kFirst; n <= kLast; ++n) {
            SCOPED_TRACE(n);
            const std::string page = "p" + std::to_string(n);
            json dump = run.dump(page + ".json");
            EXPECT_EQ(dump["scene"], "P" + std::to_string(n));
            // The bubble of the page's language is up.
            std::vector<const json*> bubbles;
            collect(dump["root"], showing(page + "_BB" + language.suffix + ".png"), bubbles);
            ASSERT_EQ(bubbles.size(), 1u);
            EXPECT_EQ((*bubbles[0])["opacity"], 255);
            // The slider went to its end: the magnifier is uncovered but for its soft edge.
            std::vector<const json*> strips;
            collect(
                dump["root"],
                [&](const json& node) {
                    return node.value("resource", "")
                               .find("/Images/Scenes/" + page + "/" + page + "_magnifier") !=
                           std::string::npos;
                },
                strips);
            ASSERT_EQ(strips.size(), 480u);
            int opaque = 0;
            for (const json* strip : strips) opaque += (*strip)["opacity"] == 255;
            EXPECT_GE(opaque, 470);

            expectScreen(shot("planet_" + page + "_" + code + ".png"));
        }
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace e2e
