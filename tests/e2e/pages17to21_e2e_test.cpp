// Pages 17 to 21 in the book's executable, headless, in each language: each page is started with
// --start-scene on a data directory holding the installed pictures (the timelines and the pictures
// that ship with the app on the asset path), a script plays with it, the dump and the audio log
// show the result, and a screenshot per page and language is kept in shots/ for review (page 21 on
// its third strip picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"

namespace e2e {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const json* findKind(const json& node, const std::string& kind) {
    if (node.value("kind", "") == kind) return &node;
    for (const json& child : node["children"])
        if (const json* found = findKind(child, kind)) return found;
    return nullptr;
}

struct Language {
    const char* code;    // --lang
    const char* suffix;  // in the asset names
};
constexpr Language kLanguages[] = {{"ko", "_kr"}, {"en", ""}, {"ja", "_jp"}};

struct PageRun {
    int page;
    const char* script;  // after the page has faded in; ends with "dump page.json"
};

// What each page is given to do before its screenshot.
const PageRun kRuns[] = {
    {17,
     "tap 560 350                    # area 3: its caption, its bubble, the robot talks\n"
     "wait 1.0\n"},
    {18,
     "tap 170 360                    # the third body: its name\n"
     "wait 1.0\n"},
    {19, "wait 2.0                       # the orrery turns\n"},
    {20,
     "tap 900 300                    # the guide (first visit) slides away\n"
     "wait 0.6\n"
     "tap 180 470                    # card 1 shows card 2\n"
     "wait 0.7\n"
     "tap 512 470                    # card 2 shows card 3\n"
     "wait 0.7\n"},
    {21,
     "tap 900 300                    # the guide (first visit) slides away\n"
     "wait 0.6\n"
     "drag 400 480 300 480 0.3       # the strip to its second picture\n"
     "wait 0.4\n"
     "drag 400 480 300 480 0.3       # and to its third\n"
     "wait 0.4\n"},
};

/// A folder holding what ships inside the app, as far as these pages use it.
void makeAppAssets(const fs::path& app) {
    fs::create_directories(app / "Images");
    for (const auto& entry : fs::directory_iterator(ASTRELLE_BOOK_ASSETS_DIR))
        if (entry.path().extension() == ".csb")
            fs::create_symlink(entry.path(), app / entry.path().filename());
    fs::create_directory_symlink(fs::path(ASTRELLE_BOOK_ASSETS_DIR) / "Images" / "Characters",
                                 app / "Images/Characters");
    fs::create_directory_symlink(fs::path(ASTRELLE_ASSETS_DIR) / "Images" / "GuideImage",
                                 app / "Images/GuideImage");
    fs::create_symlink(fs::path(ASTRELLE_ASSETS_DIR) / "Images" / "common_Btn_L.png",
                       app / "Images/common_Btn_L.png");
}

void checkPage(int page, const Language& language, const json& dump, const std::string& audio,
               const std::string& data) {
    std::string s = language.suffix;
    auto opacityOf = [&dump](const std::string& name) {
        const json* node = findResource(dump["root"], name);
        return node ? (*node)["displayedOpacity"].get<int>() : -1;
    };
    switch (page) {
        case 17:
            EXPECT_EQ(opacityOf("17p_3_BB" + s + ".png"), 255);
            EXPECT_EQ(opacityOf("17p_3_txt" + s + ".png"), 255);
            EXPECT_EQ(opacityOf("17p_1_BB" + s + ".png"), 0);
            EXPECT_EQ(linesEndingWith(audio, "effect-play " + data + "/Sound/blip_voice.mp3"), 1) << audio;
            break;
        case 18:
            EXPECT_EQ(opacityOf("p18_3_txt" + s + ".png"), 255);
            EXPECT_EQ(opacityOf("p18_1_txt" + s + ".png"), 0);
            break;
        case 19: {
            const json* mars = findResource(dump["root"], "p19_2_mars.png");
            ASSERT_TRUE(mars);
            EXPECT_LT((*mars)["position"][1].get<float>(), 500);  // gone clockwise from the Sun's right
            break;
        }
        case 20:
            EXPECT_EQ(opacityOf("p20_2" + s + ".png"), 255);
            EXPECT_EQ(opacityOf("p20_3" + s + ".png"), 255);
            EXPECT_EQ(linesEndingWith(audio, "effect-play " + data + "/Sound/wordexplain.mp3"), 2) << audio;
            break;
        case 21: {
            const json* strip = findKind(dump["root"], "ScrollView");
            ASSERT_TRUE(strip);
            const json& container = (*strip)["children"][0];
            EXPECT_EQ(container["position"][0].get<float>(), -932);  // the third picture
            EXPECT_EQ(linesEndingWith(audio, "effect-play " + data + "/Sound/textPageSlide.mp3"), 2) << audio;
            break;
        }
    }
}

TEST(PagesSeventeenToTwentyOneEndToEnd, EachPagePlaysAndIsPicturedInEveryLanguage) {
    for (const PageRun& run : kRuns) {
        std::vector<std::string> shots;
        for (const Language& language : kLanguages) {
            std::string name = "p" + std::to_string(run.page) + "_" + language.code;
            SCOPED_TRACE(name);
            fs::path dir = freshFolder(name);
            linkGeneratedPictures(dir / "data");
            makeAppAssets(dir / "app");
            std::string page = "P" + std::to_string(run.page);
            std::string kept = shot(name + ".png");
            fs::remove(kept);  // the run writes it anew
            const std::string script = "expect-scene " + page +
                                       "\n"
                                       "wait 1.6                       # faded in\n" +
                                       run.script +
                                       "dump page.json\n"
                                       "expect-scene " +
                                       page + "\nshot " + kept + "\n";
            BookRun book =
                launchBook(dir, std::to_string(run.page), language.code, script, (dir / "app").string());
            ASSERT_EQ(book.exitCode, 0) << book.stderrText << book.log;
            json dump = book.dump("page.json");
            EXPECT_EQ(dump["scene"], page);
            checkPage(run.page, language, dump, book.audio, book.data.string());

            expectScreen(kept);
            shots.push_back(readFile(kept));
            if (!::testing::Test::HasFailure()) fs::remove_all(dir);
        }
        // The pictures' words differ by language, so the screens do.
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_NE(shots[0], shots[1]) << run.page;
        EXPECT_NE(shots[1], shots[2]) << run.page;
    }
}

}  // namespace
}  // namespace e2e
