// Page 3 in the book's executable, headless, in each language: started with --start-scene 3 on a
// data directory that holds the installed pictures, a script drags the slider up and back and pages
// the text panel; the dumps show the caption tint, the audio log the music and the slider sound,
// and a screenshot per language is kept in shots/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "RunProgram.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

using nlohmann::json;

/// The opacity of the sprite showing `resource` in a dump, or -1.
int opacityOf(const json& node, const std::string& resource) {
    if (node.value("resource", "") == resource) return node["opacity"].get<int>();
    for (const json& child : node["children"])
        if (int found = opacityOf(child, resource); found >= 0) return found;
    return -1;
}

struct Language {
    const char* code;    // --lang
    const char* suffix;  // in the asset names
};

TEST(PageThreeEndToEnd, SliderTintsTheCaptionsInEveryLanguage) {
    std::vector<std::filesystem::path> shots;
    for (Language language : {Language{"ko", "_kr"}, Language{"en", ""}, Language{"ja", "_jp"}}) {
        SCOPED_TRACE(language.code);
        auto dir = freshFolder(std::string("p3_") + language.code);
        auto data = dir / "data";
        std::filesystem::create_directories(data);
        // The data directory as the installed package leaves it.
        std::filesystem::create_directory_symlink(std::filesystem::path(ASTRELLE_ASSETS_DIR) / "Images",
                                                  data / "Images");
        writeFile(dir / "run.script",
                  "expect-scene P3\n"
                  "wait 1.6                      # the page has faded in\n"
                  "dump start.json\n"
                  "drag 130 250 650 250 1.0      # the slider from its left end past its right end\n"
                  "frames 2\n"
                  "dump full.json\n"
                  "drag 600 250 300 250 0.5      # back below the middle\n"
                  "frames 2\n"
                  "dump back.json\n"
                  "drag 900 130 300 130 0.5      # page the text panel (one page: it snaps back)\n"
                  "wait 0.5\n"
                  "dump paged.json\n"
                  "expect-scene P3\n"
                  "shot p3.png\n");
        ProgramResult r = runProgram(
            ASTRELLE_BINARY,
            {"--headless", "--start-scene", "3", "--lang", language.code, "--data-dir", data.string(),
             "--script", "run.script", "--log", "run.log", "--audio-log", "audio.log"},
            dir);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText << readFile(dir / "run.log");

        std::string caption = std::string("p3_txt") + language.suffix + ".png";
        std::string blue = std::string("p3_txt_blue") + language.suffix + ".png";
        std::string green = std::string("p3_txt_green") + language.suffix + ".png";
        json start = json::parse(readFile(dir / "start.json"));
        EXPECT_EQ(start["scene"], "P3");
        EXPECT_EQ(opacityOf(start["root"], caption), 255);
        EXPECT_EQ(opacityOf(start["root"], blue), 0);
        EXPECT_EQ(opacityOf(start["root"], green), 0);
        json full = json::parse(readFile(dir / "full.json"));
        EXPECT_EQ(opacityOf(full["root"], blue), 255);
        EXPECT_EQ(opacityOf(full["root"], green), 250);
        json back = json::parse(readFile(dir / "back.json"));
        int backBlue = opacityOf(back["root"], blue);
        EXPECT_GT(backBlue, 0);
        EXPECT_LE(backBlue, 250);
        EXPECT_EQ(backBlue % 5, 0);
        EXPECT_EQ(opacityOf(back["root"], green), 0);
        json paged = json::parse(readFile(dir / "paged.json"));
        EXPECT_EQ(opacityOf(paged["root"], green), 0);

        std::string audio = readFile(dir / "audio.log");
        EXPECT_EQ(linesEndingWith(audio, "music-play " + data.string() + "/Sound/main_BGM.mp3 loop"), 1)
            << audio;
        EXPECT_EQ(linesEndingWith(audio, "effect-play " + data.string() + "/Sound/slidebar.mp3"), 2) << audio;
        EXPECT_EQ(linesEndingWith(audio, "effect-play " + data.string() + "/Sound/textPageSlide.mp3"), 0)
            << audio;

        auto image = engine::Image::load((dir / "p3.png").string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 1024);
        EXPECT_EQ(image->height, 768);
        std::filesystem::create_directories(ASTRELLE_SHOTS_DIR);
        auto kept = std::filesystem::path(ASTRELLE_SHOTS_DIR) / (std::string("p3_") + language.code + ".png");
        std::filesystem::copy_file(dir / "p3.png", kept, std::filesystem::copy_options::overwrite_existing);
        shots.push_back(kept);
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
    }
    // The captions and texts differ by language, so the pictures do.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NE(readFile(shots[0]), readFile(shots[1]));
    EXPECT_NE(readFile(shots[1]), readFile(shots[2]));
}

}  // namespace
}  // namespace e2e
