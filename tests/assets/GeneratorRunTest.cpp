// The generator as a program step: a small manifest in, its pictures, manifest and text log out;
// failures are reported, not written as success; stale pictures of an earlier run are removed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "AssetsFixture.h"
#include "Content.h"
#include "Generator.h"

namespace fs = std::filesystem;

namespace {

class GeneratorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("astrelle-assets-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "content");
        for (const char* f : {"text_kr.json", "text_en.json", "text_jp.json", "art.json", "layout.json",
                              "kanji_early_grades.txt", "japanese_words.json"})
            fs::copy_file(fs::path(assets_test::contentDir()) / f, root_ / "content" / f);
    }
    void TearDown() override {
        fs::remove_all(root_);
        // The run loaded this test's content; later tests in the same process read the book's.
        assets::Content::load(assets_test::contentDir());
    }

    int run(const std::string& manifest) {
        std::ofstream(root_ / "content" / "manifest.txt") << manifest;
        assets::GeneratorOptions options;
        options.contentDir = (root_ / "content").string();
        options.outDir = (root_ / "out").string();
        options.jobs = 2;
        return assets::runGenerator(options);
    }

    fs::path root_;
};

TEST_F(GeneratorRun, WritesTheManifestsPicturesAndSheets) {
    ASSERT_EQ(run("scene p2\n"
                  "image Images/Scenes/Content/HB_2_2{L}.png\n"
                  "sheet Images/Scenes/p2/p2_texture.plist\n"
                  "frame p2_sun.png\n"
                  "frame p2_bb{L}.png\n"
                  "sound Sound/PopupSound.mp3\n"),
              0);
    for (const char* f : {"Images/Scenes/Content/HB_2_2_kr.png", "Images/Scenes/Content/HB_2_2.png",
                          "Images/Scenes/Content/HB_2_2_jp.png", "Images/Scenes/p2/p2_texture.plist",
                          "Images/Scenes/p2/p2_texture.png", "manifest.json", "text-layout.json"})
        EXPECT_TRUE(fs::exists(root_ / "out" / f)) << f;
    EXPECT_FALSE(fs::exists(root_ / "out" / "Sound")) << "sounds belong to the next stage";
    std::ifstream in(root_ / "out" / "manifest.json");
    auto j = nlohmann::json::parse(in);
    // The pictures, the sheet, its frames, the sound, and the narrations of the text page and the
    // bubble in each edition.
    EXPECT_EQ(j.at("assets").size(), 3u + 1 + 1 + 3 + 1 + 3 + 3);
}

TEST_F(GeneratorRun, AnAssetWithoutAPainterFailsTheRun) {
    EXPECT_EQ(run("scene x\nimage Images/Nowhere/unknown.png\n"), 1);
    EXPECT_FALSE(fs::exists(root_ / "out" / "Images/Nowhere/unknown.png"));
}

TEST_F(GeneratorRun, MissingWordsFailTheRun) {
    // Drop one entry from the Japanese words: the picture that needs it cannot be drawn.
    auto words = nlohmann::json::parse(std::ifstream(root_ / "content" / "text_jp.json"));
    words.erase("HB_2_2");
    std::ofstream(root_ / "content" / "text_jp.json") << words.dump();
    EXPECT_EQ(run("scene p2\nimage Images/Scenes/Content/HB_2_2{L}.png\n"), 1);
}

TEST_F(GeneratorRun, RemovesPicturesNoLongerInTheManifest) {
    fs::create_directories(root_ / "out" / "Images" / "Old");
    std::ofstream(root_ / "out" / "Images" / "Old" / "gone.png") << "x";
    std::ofstream(root_ / "out" / "Images" / "notes.txt") << "kept";
    ASSERT_EQ(run("scene p2\nimage Images/Scenes/Content/HB_2_2{L}.png\n"), 0);
    EXPECT_FALSE(fs::exists(root_ / "out" / "Images" / "Old" / "gone.png"));
    EXPECT_TRUE(fs::exists(root_ / "out" / "Images" / "notes.txt"));
}

}  // namespace
