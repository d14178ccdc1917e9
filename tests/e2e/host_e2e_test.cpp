// The desktop host run as a real process, headless, on its test scene: a scripted tap on the menu
// button, a shot, dumps and scene checks; --help; bad command lines and scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

using nlohmann::json;

// Runs the host executable as a child process in a folder made for the current test and judges it
// from outside: by exit code, by what it prints and by the files it leaves. A test hands script
// text to run(), which stores it, launches the program and returns the captured result; the log,
// JSON dumps and PNG shots are then read back from the same folder. Exit code 0 stands for a run
// that ended well, 3 for a scene expectation that failed and 2 for a script or command line that
// was refused. Checking the exit code first matters, because later reads rely on files that the
// script had to produce.
class HostEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // The folder survives a failed test, so its script, log, dumps and shots can be examined.
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
    // The script, log and any dump are named relative to dir, which is also handed to runProgram.
    // That is why error messages can be matched from "run.script:" onwards, without a temporary
    // path. A second call in the same test replaces run.script and shares the folder. The extra
    // arguments follow the fixed ones.
    ProgramResult run(const std::string& script, std::vector<std::string> extra = {}) {
        writeFile(dir / "run.script", script);
        std::vector<std::string> args = {"--headless", "--script",   "run.script",           "--log",
                                         "run.log",    "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(ASTRELLE_HOSTTEST, args, dir);
    }
    /// The first node below `node` (itself included) whose kind is `kind`.
    static const json* find(const json& node, const std::string& kind) {
        // Depth first, parent before children, so the first hit is the earliest in dump order. The
        // pointer refers into the parsed document, which must outlive it. Nodes need a "children"
        // array even when they are leaves, since a const lookup of a missing key is not allowed.
        if (node.value("kind", "") == kind) return &node;
        for (const json& child : node["children"])
            if (const json* hit = find(child, kind)) return hit;
        return nullptr;
    }
    std::filesystem::path dir;
};

TEST_F(HostEndToEnd, TapOnTheMenuButtonLogsAndChangesScene) {
    ProgramResult r =
        run("# the test scene, then a tap on its button\n"
            "dump before.json\n"
            "expect-scene HostTestScene\n"
            "tap 512 384   # the button's centre\n"
            "expect-scene HostTestSecondScene   # incoming while the fade runs\n"
            "dump during.json\n"
            "until-scene HostTestSecondScene 10\n"
            "shot after.png\n"
            "dump after.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The log line proves that the button's action ran, separately from the scene change checked
    // below.
    std::string log = readFile(dir / "run.log");
    EXPECT_NE(log.find("hosttest: item activated\n"), std::string::npos) << log;

    json before = json::parse(readFile(dir / "before.json"));
    EXPECT_EQ(before["scene"], "HostTestScene");
    EXPECT_EQ(before["transition"], false);
    const json* item = find(before["root"], "MenuItemSprite");
    ASSERT_TRUE(item);
    EXPECT_EQ((*item)["tag"], 7);
    EXPECT_EQ((*item)["position"], json({512.0, 384.0}));
    EXPECT_EQ((*item)["size"], json({200.0, 100.0}));
    // Fatal on purpose: the two children are indexed right after this.
    ASSERT_EQ((*item)["children"].size(), 2u);  // normal and selected images, in visit order
    const json& normal = (*item)["children"][0];
    EXPECT_EQ(normal["kind"], "Sprite");
    EXPECT_EQ(normal["resource"], "hosttest/button");
    EXPECT_EQ(normal["textureRect"], json({0.0, 0.0, 200.0, 100.0}));
    EXPECT_EQ(normal["visible"], true);
    EXPECT_EQ((*item)["children"][1]["visible"], false);
    const json* title = find(before["root"], "Label");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["text"], "Host test");
    // Only the presence of these keys is pinned, not their values.
    for (const char* key :
         {"name", "z", "anchor", "scale", "rotation", "opacity", "displayedOpacity", "color"})
        EXPECT_TRUE(normal.contains(key)) << key;

    // During the fade "scene" already names the incoming scene, while the old tree, menu button
    // included, is found under "outgoing".
    json during = json::parse(readFile(dir / "during.json"));
    EXPECT_EQ(during["transition"], true);
    EXPECT_EQ(during["scene"], "HostTestSecondScene");
    EXPECT_TRUE(find(during["outgoing"], "MenuItemSprite"));

    json after = json::parse(readFile(dir / "after.json"));
    EXPECT_EQ(after["scene"], "HostTestSecondScene");
    EXPECT_EQ(after["transition"], false);

    auto png = engine::Image::load((dir / "after.png").string());
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 1024);
    EXPECT_EQ(png->height, 768);
    // Exact colour values can be expected here because the shot follows until-scene, and
    // after.json, dumped next, reports no transition.
    const uint8_t* centre = png->at(512, 384);  // the second scene's green
    EXPECT_EQ(centre[0], 20);
    EXPECT_EQ(centre[1], 120);
    EXPECT_EQ(centre[2], 40);
}

// Checks the rendered pixels rather than the node tree. With a size of 200 by 100 around (512,
// 384), the button covers x 412 to 612 and y 334 to 434, so the pixel at (50, 50) belongs to the
// background.
TEST_F(HostEndToEnd, ShotShowsTheButtonWhereTheDesignPutsIt) {
    ProgramResult r = run("frames 2\nshot cover.png\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto png = engine::Image::load((dir / "cover.png").string());
    ASSERT_TRUE(png.has_value());
    // Design (512, 384) is the picture's centre; y up in the design, down in the picture.
    const uint8_t* button = png->at(512, 768 - 384);
    EXPECT_EQ(button[0], 250);
    EXPECT_EQ(button[1], 160);
    const uint8_t* background = png->at(50, 50);
    EXPECT_EQ(background[2], 90);
}

// The drag starts on the button's centre and ends at (900, 700), well outside its area, so the
// release must not count as a tap. Both the unchanged scene and the missing log line are checked.
TEST_F(HostEndToEnd, ATouchThatLeavesTheButtonActivatesNothing) {
    ProgramResult r = run("drag 512 384 900 700 0.5\nexpect-scene HostTestScene\n");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(readFile(dir / "run.log").find("hosttest: item activated"), std::string::npos);
}

TEST_F(HostEndToEnd, FailedExpectationsExitWithThree) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nexpect-scene CoverScene\n",
         "run.script:2: expected scene CoverScene, running HostTestScene"},
        {"\n\nuntil-scene IndexScene 0.3\n", "run.script:3: scene IndexScene not reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ProgramResult r = run(c.script);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
    }
}

TEST_F(HostEndToEnd, BadScriptsAndCommandLinesExitWithTwoAndTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Each case trips a different check: the command name, the argument count, number syntax, the
    // key name and whole numbers. "drag 1 2 3 four 1" has the five arguments it needs, so it gets
    // as far as the number check, and 1.5 is a number but not a frame count.
    const Case cases[] = {
        {"wait 1\ntapp 3 4\n", "run.script:2: unknown command 'tapp'"},
        {"# fine\n\ntap 3\n", "run.script:3: 'tap' takes 2 argument(s), got 1"},
        {"drag 1 2 3 four 1\n", "run.script:1: 'four' is not a number"},
        {"key home\n", "run.script:1: unknown key 'home'"},
        {"frames 1.5\n", "run.script:1: frames must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ProgramResult r = run(c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
    }
    // Nothing of a bad script runs: the log stays without the tap's line.
    ProgramResult late = run("tap 512 384\nnonsense\n");
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_EQ(readFile(dir / "run.log").find("hosttest: item activated"), std::string::npos);

    // These go straight to runProgram, because run() would add a valid script and data folder.
    // They cover an unknown option, a missing value, a value that is not a number and a script
    // file that does not exist. Only the presence of a message is required, not its wording.
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--bogus"},
                                          {"--headless", "--seconds"},
                                          {"--headless", "--seconds", "soon"},
                                          {"--headless", "--script", "missing.script"}}) {
        ProgramResult r = runProgram(ASTRELLE_HOSTTEST, args, dir);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_FALSE(r.stderrText.empty());
    }
}

TEST_F(HostEndToEnd, TheBooksOwnEndStopsTheRunAtOnce) {
    // The test scene ends the program on the back key; the failing line after it never runs.
    ProgramResult r = run("key back\nexpect-scene Elsewhere\n");
    // Had the second script line run, its failed expectation would have given 3 instead of 0.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(readFile(dir / "run.log").find("hosttest: back key"), std::string::npos);
}

TEST_F(HostEndToEnd, SecondsEndTheRunAndAccelerometerReadingsArrive) {
    // The 0.5 second limit cuts the 100 second wait short, so the failing expectation is not
    // reached and the exit code stays 0. The reading is logged with two decimals, hence -0.30 for
    // -0.3.
    ProgramResult r = run("accel -0.3 0 -1\nwait 100\nexpect-scene Elsewhere\n", {"--seconds", "0.5"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(readFile(dir / "run.log").find("hosttest: acceleration -0.30 0.00 -1.00"), std::string::npos);
}

TEST_F(HostEndToEnd, HelpListsEveryOptionAndCommand) {
    ProgramResult r = runProgram(ASTRELLE_HOSTTEST, {"--help"}, dir);
    ASSERT_EQ(r.exitCode, 0);
    // The list is kept by hand: an option or command added to the program is covered only once it
    // is added here too.
    for (const char* word : {"--headless",
                             "--realtime",
                             "--script FILE",
                             "--seconds S",
                             "--log FILE",
                             "--audio-log FILE",
                             "--data-dir DIR",
                             "--assets DIR",
                             "--package-url URL",
                             "--lang CODE",
                             "--offline",
                             "--free-mb N",
                             "--start-scene NAME",
                             "--renderer R",
                             "--stats",
                             "wait SECONDS",
                             "frames N",
                             "until-scene NAME SECONDS",
                             "down X Y",
                             "move X Y",
                             "up X Y",
                             "tap X Y",
                             "drag X1 Y1 X2 Y2 SECONDS",
                             "key back",
                             "accel X Y Z",
                             "shot FILE.png",
                             "dump FILE.json",
                             "expect-scene NAME",
                             "quit"})
        EXPECT_NE(r.stdoutText.find(word), std::string::npos) << word;
}

TEST_F(HostEndToEnd, StatsGiveALinePerSecondAndPerSceneWithTheMemoryFigures) {
    // The menu button leads to the second scene: the frames before the tap are the first scene's.
    ProgramResult r = run("wait 1.5\ntap 512 384\nwait 1\nquit\n", {"--stats"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<std::pair<std::string, int>> lines;  // scene, frames
    std::istringstream out(r.stdoutText);
    for (std::string line; std::getline(out, line);) {
        // rfind with position 0 tests for a prefix; other output lines are skipped.
        if (line.rfind("stats: ", 0) != 0) continue;
        // Returns the text between "key=" and the next space. The leading space in the search
        // keeps "texture_bytes" from matching inside "scene_texture_bytes". For the last field no
        // space follows, and substr then takes the rest of the line.
        auto field = [&line](const std::string& key) {
            size_t at = line.find(" " + key + "=");
            EXPECT_NE(at, std::string::npos) << key << " in " << line;
            size_t from = line.find('=', at) + 1;
            return line.substr(from, line.find(' ', from) - from);
        };
        // The values are dropped; calling field() is enough to check that the key is there.
        for (const char* key :
             {"over_budget", "worst_ms", "draw_calls", "textures", "texture_bytes", "scene_texture_bytes",
              "unused_texture_bytes", "uploaded_bytes", "resident_bytes"})
            field(key);
        lines.emplace_back(field("scene"), std::stoi(field("frames")));
    }
    ASSERT_EQ(lines.size(), 4u) << r.stdoutText;
    EXPECT_EQ(lines[0].second, 60);
    EXPECT_EQ(lines[0].first, lines[1].first);
    // At 60 frames a second, 1.5 s gives 90 frames, the tap takes 2 and the last second 60,
    // together 152. The first line holds 60 of them, so the other three share 92; how those are
    // split around the scene change is left open.
    EXPECT_EQ(lines[0].second + lines[1].second + lines[2].second + lines[3].second, 90 + 2 + 60);
    EXPECT_NE(lines[1].first, lines[2].first) << "a scene change ends a line";

    // The dump carries the same figures.
    r = run("wait 0.2\ndump scene.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    json memory = json::parse(readFile(dir / "scene.json"))["memory"];
    for (const char* key : {"textures", "textureBytes", "sceneTextureBytes", "unusedTextureBytes",
                            "uploadedTextureBytes", "residentBytes"})
        EXPECT_TRUE(memory.contains(key)) << key;
    EXPECT_GT(memory["residentBytes"].get<size_t>(), 0u);
}

TEST_F(HostEndToEnd, AudioLogIsWrittenWhereAsked) {
    ProgramResult r = run("frames 1\n", {"--audio-log", "audio.log"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(std::filesystem::exists(dir / "audio.log"));
    // The test never creates this folder, so its existence shows that the program made it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

}  // namespace
}  // namespace e2e
