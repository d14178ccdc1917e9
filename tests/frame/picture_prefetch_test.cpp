// Which pictures a screen asks to have decoded ahead: those of the screens its buttons lead to, found
// by the book's folder rules in the reader's language variant.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "frame/PicturePrefetch.h"

namespace {

namespace fs = std::filesystem;

// The order of each list is checked too: the next page first, then the one before, then the map.
// The first and last pages have shorter lists, and numbers that are no screen lead nowhere.
TEST(PicturePrefetch, ScreensLeadToTheirNeighboursAndTheMap) {
    struct Case {
        int scene;
        std::vector<int> ledTo;
    } cases[] = {
        {SCENE_COVER_RECORD, {1, SCENE_INDEX_MAP}},
        {1, {2}},
        {2, {3, 1, SCENE_INDEX_MAP}},
        {14, {15, 13, SCENE_INDEX_MAP}},
        {26, {27, 25, SCENE_INDEX_MAP}},
        {27, {SCENE_COVER_RECORD}},
        {SCENE_INDEX_MAP, {SCENE_COVER_RECORD}},
        {0, {}},
        {99, {}},
    };
    for (const Case& c : cases) {
        std::vector<SceneIndex> got = scenesLedToFrom(SceneIndex(c.scene));
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), c.ledTo) << c.scene;
    }
}

TEST(PicturePrefetch, APagesPicturesInTheReadersLanguage) {
    // The process id in the name keeps runs at the same time apart, and removing the folder first
    // clears what an aborted run may have left.
    fs::path root = fs::temp_directory_path() / ("astrelle_prefetch_" + std::to_string(getpid()));
    fs::remove_all(root);
    auto touch = [&root](const std::string& name) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << "x";
    };
    // Some names are there to be left out: p40, HB_41 and HB_14 contain a 4 but belong to other
    // pages, and the plist is no picture.
    for (const char* name :
         {"Images/Scenes/p4/p4_bg.png", "Images/Scenes/p4/p4_bg_kr.png", "Images/Scenes/p4/p4_bg_jp.png",
          "Images/Scenes/p4/p4_sun.png", "Images/Scenes/p4/p4_texture.plist", "Images/Scenes/p40/p40_x.png",
          "Images/Scenes/Content/HB_4.png", "Images/Scenes/Content/HB_4_kr.png",
          "Images/Scenes/Content/VB_4_txt.png", "Images/Scenes/Content/HB_41.png",
          "Images/Scenes/Content/HB_14.png", "Images/IndexImage/map.png"})
        touch(name);
    // A picture in the reader's language takes the place of the plain one, chosen file by file.
    // For "_jp" the background has its own version, while HB_4 has none and falls back to
    // HB_4.png.
    struct Case {
        std::string suffix;
        std::vector<std::string> files;
    } cases[] = {
        {"", {"p4/p4_bg.png", "p4/p4_sun.png", "Content/HB_4.png", "Content/VB_4_txt.png"}},
        {"_kr", {"p4/p4_bg_kr.png", "p4/p4_sun.png", "Content/HB_4_kr.png", "Content/VB_4_txt.png"}},
        {"_jp", {"p4/p4_bg_jp.png", "p4/p4_sun.png", "Content/HB_4.png", "Content/VB_4_txt.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        std::vector<std::string> want;
        for (const std::string& f : c.files) want.push_back((root / "Images/Scenes" / f).string());
        std::vector<std::string> got = scenePictureFiles(SceneIndex(4), c.suffix, root.string() + "/");
        // Both lists are sorted because the order in which the files are found is not part of what
        // is checked.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    EXPECT_EQ(scenePictureFiles(SCENE_INDEX_MAP, "", root.string() + "/"),
              std::vector<std::string>{(root / "Images/IndexImage/map.png").string()});
    EXPECT_TRUE(scenePictureFiles(SceneIndex(5), "", root.string() + "/").empty())
        << "no folder, no pictures";
    fs::remove_all(root);
}

}  // namespace
