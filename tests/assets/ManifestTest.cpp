// The manifest: its source format, and agreement between the generated manifest and the files.
#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "AssetsFixture.h"
#include "Manifest.h"

namespace fs = std::filesystem;
using assets::AssetKind;
using assets::Manifest;

namespace {

// One source text exercises the parser's expansion and merging together. The image line yields
// three names, the sheet line one, the frame line six (numbers 1 and 2 in three editions each),
// and the repeated sound one, so eleven names are expected.
TEST(ManifestFormat, ExpandsLanguagesAndRangesAndMergesScenes) {
    Manifest m = Manifest::parse(
        "# comment\n"
        "scene p2\n"
        "image Images/Scenes/p2/p2_bg{L}.png\n"
        "sheet Images/Scenes/p1/p1_talks_texture.plist\n"
        "frame p2_bb_{1..2}{L}.png\n"
        "sound Sound/main_BGM.mp3\n"
        "scene p3\n"
        "sound Sound/main_BGM.mp3\n");
    std::set<std::string> names;
    // Collecting into a set makes the comparison independent of the order of entries. It also
    // hides duplicates, so the merging of the repeated sound is proved by its scenes further down.
    for (const auto& e : m.entries()) names.insert(e.name);
    EXPECT_EQ(names, (std::set<std::string>{"Images/Scenes/p2/p2_bg_kr.png", "Images/Scenes/p2/p2_bg.png",
                                            "Images/Scenes/p2/p2_bg_jp.png",
                                            "Images/Scenes/p1/p1_talks_texture.plist", "p2_bb_1_kr.png",
                                            "p2_bb_1.png", "p2_bb_1_jp.png", "p2_bb_2_kr.png", "p2_bb_2.png",
                                            "p2_bb_2_jp.png", "Sound/main_BGM.mp3"}));
    for (const auto& e : m.entries()) {
        if (e.kind == AssetKind::Frame) {
            // A frame takes the sheet named before it, even though that sheet lies in the p1
            // folder while the frame is asked for by scene p2.
            EXPECT_EQ(e.sheet, "Images/Scenes/p1/p1_talks_texture.plist");
            // The pattern keeps its placeholder after expansion. The language must be set exactly
            // when the placeholder is there, so p2_bb_1.png needs one too, although its name shows
            // no suffix.
            EXPECT_EQ(e.pattern.find("{L}") != std::string::npos, e.lang.has_value());
        }
        if (e.name == "Sound/main_BGM.mp3") {
            // Two separate entries for this sound would carry one scene each and fail here; only a
            // merged entry holds both.
            EXPECT_EQ(e.scenes, (std::set<std::string>{"p2", "p3"}));
            EXPECT_TRUE(e.writtenLater());
        }
        if (e.name == "p2_bb_2_jp.png") {
            // Only the value taken from the range is recorded. The 2 in the prefix p2 is plain
            // text and must not turn up as a second number.
            EXPECT_EQ(e.numbers, std::vector<int>{2});
        }
    }
}

// One faulty manifest source and a fragment that the parser's error text must contain.
struct BadLine {
    const char* text;
    const char* message;
};

class ManifestRejects : public ::testing::TestWithParam<BadLine> {};

// The parser must throw std::runtime_error. If it returns normally, FAIL ends the test with the
// accepted source. The message is matched as a substring, so its wording may grow around the
// fragment without breaking the cases.
TEST_P(ManifestRejects, NamesTheLine) {
    try {
        Manifest::parse(GetParam().text);
        FAIL() << "accepted: " << GetParam().text;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(BadLines, ManifestRejects,
                         ::testing::Values(BadLine{"image a.png\n", "line 1: no scene"},
                                           BadLine{"scene x\npicture a.png\n", "line 2: unknown kind"},
                                           BadLine{"scene x\nframe a.png\n", "line 2: frame outside a sheet"},
                                           BadLine{"scene x\nimage a.png b.png\n", "line 2: expected"},
                                           BadLine{"scene x\nimage a{1..2.png\n", "bad range"}),
                         [](const auto& info) {
                             std::string n = std::string("case");
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             // GoogleTest needs unique test names made of letters, digits and
                             // underscores. The index supplies the uniqueness here, giving case_0
                             // to case_4.
                             return n + "_" + std::to_string(info.index);
                         });

// Every picture and sheet under Images/ is in the manifest, and every picture or sheet of the
// manifest was written.
TEST(GeneratedManifest, AgreesWithTheOutputFolder) {
    // Only files that should exist on disk are gathered. Frames live inside a sheet's texture and
    // have no file of their own, and the other kinds are passed over.
    std::set<std::string> expected;
    for (const auto& e : assets_test::manifest().at("assets")) {
        std::string kind = e.at("kind");
        if (kind == "image") expected.insert(e.at("name"));
        // A sheet stands for two files, the sheet itself and the texture it refers to, and both
        // must have been written.
        if (kind == "sheet") {
            expected.insert(e.at("name"));
            expected.insert(e.at("texture"));
        }
    }
    std::set<std::string> written;
    const fs::path root(assets_test::outDir());
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (!f.is_regular_file()) continue;
        // The path is made relative to the output folder and given forward slashes on every
        // platform, because it is compared as text with the manifest's names.
        std::string rel = fs::relative(f.path(), root).generic_string();
        // The folder is shared: timelines, sounds and app settings of other build steps live beside
        // the pictures, which all lie under Images/.
        if (rel.rfind("Images/", 0) != 0) continue;
        written.insert(rel);
    }
    std::vector<std::string> missing, extra;
    // std::set_difference needs both ranges sorted in the same order, which the two sets
    // guarantee. Swapping them for unsorted containers would break both comparisons.
    std::set_difference(expected.begin(), expected.end(), written.begin(), written.end(),
                        std::back_inserter(missing));
    std::set_difference(written.begin(), written.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "not written, e.g. " << (missing.empty() ? "" : missing.front()) << " ("
                                 << missing.size() << ")";
    EXPECT_TRUE(extra.empty()) << "not in the manifest, e.g. " << (extra.empty() ? "" : extra.front()) << " ("
                               << extra.size() << ")";
    // Without a lower bound, an empty manifest and an empty folder would agree and pass.
    EXPECT_GT(expected.size(), 800u);
}

// Names the pages format with the language suffix: each must exist in all three editions, as a
// file or as a frame of the named sheet.
struct SuffixedName {
    const char* format;  // "%s" stands for the suffix
    const char* sheet;   // empty for files
};

class SuffixedNames : public ::testing::TestWithParam<SuffixedName> {};

// Runs once for each name in the list below and tries all three suffixes. A missing edition is
// reported by its full name, and the loop goes on to the others.
TEST_P(SuffixedNames, ExistInEveryEdition) {
    for (const char* suffix : {"_kr", "", "_jp"}) {
        std::string name = GetParam().format;
        // Every format must contain the marker, since replace throws std::out_of_range when find
        // comes back with npos. For example, p8_4core%s.png becomes p8_4core_kr.png, p8_4core.png
        // and p8_4core_jp.png.
        name.replace(name.find("%s"), 2, suffix);
        bool found = false;
        for (const auto& e : assets_test::manifest().at("assets")) {
            if (e.at("name") != name) continue;
            // A frame has to belong to the very sheet that is named, as the same frame name in
            // another sheet is no use to the page. Without a sheet the entry must be an image.
            if (*GetParam().sheet)
                found = e.value("sheet", "") == GetParam().sheet;
            else
                found = e.at("kind") == "image";
        }
        EXPECT_TRUE(found) << name;
        // Only names that are files can be loaded by path, so for these the picture itself is
        // fetched as well. Frames are checked through the manifest alone.
        if (!*GetParam().sheet) {
            EXPECT_NE(assets_test::picture(name), nullptr) << name;
        }
    }
}

// To cover another name, add its format with the marker in place of the suffix, and the sheet's
// path if it is a frame.
INSTANTIATE_TEST_SUITE_P(
    Parts, SuffixedNames,
    ::testing::Values(SuffixedName{"Images/Scenes/p8/p8_bg%s.png", ""},
                      SuffixedName{"p8_4core%s.png", "Images/Scenes/p8/p8_texture.plist"},
                      SuffixedName{"p2_bb_1%s.png", "Images/Scenes/p1/p1_talks_texture.plist"},
                      SuffixedName{"p2_bb_6%s.png", "Images/Scenes/p1/p1_talks_texture.plist"},
                      SuffixedName{"p2_moon_txt%s.png", "Images/Scenes/p2/p2_texture.plist"},
                      SuffixedName{"p7_10_txt%s.png", "Images/Scenes/p7/p7_texture.plist"},
                      SuffixedName{"p26_VBT_5%s.png", "Images/Scenes/p26/p26_texture_1.plist"},
                      SuffixedName{"P26_title%s.png", "Images/Scenes/p26/p26_texture_0.plist"},
                      SuffixedName{"end_bb_4%s.png", "Images/Scenes/p27/p27_texture.plist"},
                      SuffixedName{"Images/Scenes/Content/HB_2_1a_pop%s.png", ""},
                      SuffixedName{"Images/Scenes/Content/VB_9_pop%s.png", ""},
                      SuffixedName{"Images/Scenes/Content/VB_10_2_txt%s.png", ""},
                      SuffixedName{"Images/Scenes/p13/p13_magnifier%s.png", ""},
                      SuffixedName{"Images/IndexImage/map_bg%s.png", ""},
                      SuffixedName{"Images/IndexImage/map_16Btn_4on%s.png", ""},
                      SuffixedName{"Images/CoverImages/Info/info_box%s.png", ""},
                      SuffixedName{"Images/GuideImage/guidebutton_chek%s.png", ""},
                      SuffixedName{"Images/GuideImage/guideImage_23%s.png", ""},
                      SuffixedName{"Images/Scenes/p25/p25_VBT_3%s.png", ""},
                      SuffixedName{"Images/Scenes/p17/17p_5_BB%s.png", ""},
                      SuffixedName{"Images/Scenes/p21/21p_5%s.png", ""}),
    [](const auto& info) {
        std::string n = std::string(info.param.format);
        // Slashes, dots and the percent sign are not allowed in test names, so the first case
        // becomes Images_Scenes_p8_p8_bg_s_png_0. The cast matters because std::isalnum is
        // undefined for negative char values.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n + "_" + std::to_string(info.index);
    });

// Every language variant in the manifest has its two siblings.
TEST(GeneratedManifest, LanguageVariantsComeInThrees) {
    std::map<std::string, std::set<std::string>> variants;
    for (const auto& e : assets_test::manifest().at("assets")) {
        if (!e.contains("language")) continue;
        std::string code = e.at("language");
        // The sheet is part of the key, so frames of the same name in two sheets form separate
        // groups instead of filling each other's gaps. Files have no sheet and start with the bare
        // separator. Codes are kept in a set, so a repeated language cannot stand in for a missing
        // one.
        variants[e.value("sheet", "") + "|" + e.at("editionOf").get<std::string>()].insert(code);
    }
    for (const auto& [stem, codes] : variants) EXPECT_EQ(codes.size(), 3u) << stem;
}

// Timelines and sounds are noted for the next stage of the generator, with the scene asking.
TEST(GeneratedManifest, ListsTimelinesAndSoundsForTheNextStage) {
    // Names are compared with case, so the mix of P2.csb and p4.csb has to stay exactly as
    // written.
    const char* required[] = {"kvob_main_en.csb",
                              "KVOB_ship.csb",
                              "intro.csb",
                              "start_bot1.csb",
                              "start_bot2.csb",
                              "P2.csb",
                              "p4.csb",
                              "P6.csb",
                              "P7.csb",
                              "P8.csb",
                              "p9.csb",
                              "p10.csb",
                              "p11.csb",
                              "p12.csb",
                              "P13.csb",
                              "p14.csb",
                              "p15.csb",
                              "P16.csb",
                              "P17.csb",
                              "kvob_ending.csb",
                              "ending_bot1.csb",
                              "ending_bot2.csb",
                              "Sound/main_BGM.mp3",
                              "Sound/home.mp3",
                              "Sound/p22_BGM.mp3",
                              "Sound/ending.mp3",
                              "Sound/PageNext.mp3"};
    for (const char* name : required) {
        bool found = false;
        for (const auto& e : assets_test::manifest().at("assets"))
            if (e.at("name") == name) {
                found = true;
                // Each required name must say who writes it and which scenes ask for it. The
                // search does not stop at the first match, so these two checks hold for every
                // entry with the name.
                EXPECT_TRUE(e.contains("writtenBy")) << name;
                EXPECT_FALSE(e.at("scenes").empty()) << name;
            }
        EXPECT_TRUE(found) << name;
    }
}

}  // namespace
