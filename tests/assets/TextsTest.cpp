// The words in the pictures: real glyphs in every edition, the words of content/ on the text
// pages, each logged line found in the pixels, and the marked words under the pages' rectangles.
#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <cmath>
#include <optional>

#include "AssetsFixture.h"
#include "Content.h"
#include "Image.h"
#include "Text.h"
#include "TextLog.h"
#include "engine/render/SpriteSheetReader.h"

namespace {

using assets::Lang;

class TextsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { assets::Content::load(assets_test::contentDir()); }
};

void collectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string())
        out.push_back(j.get<std::string>());
    else if (j.is_array() || j.is_object())
        for (const auto& v : j) collectStrings(v, out);
}

Lang langOfFamily(const std::string& family) {
    if (family == "Noto Sans CJK KR") return Lang::Korean;
    if (family == "Noto Sans CJK JP") return Lang::Japanese;
    return Lang::English;
}

// The detector itself: a character no font has counts as unknown, real Hangul and kana do not.
TEST_F(TextsTest, UnknownGlyphsAreDetected) {
    assets::TextStyle style{24};
    EXPECT_GT(assets::unknownGlyphs(Lang::Korean, "\U0010FFFD", style), 0);
    EXPECT_EQ(assets::unknownGlyphs(Lang::Korean, "달과 별", style), 0);
    EXPECT_EQ(assets::unknownGlyphs(Lang::Japanese, "月とほし", style), 0);
}

TEST_F(TextsTest, EveryWordOfEveryEditionHasGlyphs) {
    for (const auto& [code, lang] :
         {std::pair{"kr", Lang::Korean}, {"en", Lang::English}, {"jp", Lang::Japanese}}) {
        std::vector<std::string> strings;
        collectStrings(assets_test::contentText(code), strings);
        ASSERT_GT(strings.size(), 300u) << code;
        for (const std::string& s : strings)
            EXPECT_EQ(assets::unknownGlyphs(lang, s, assets::TextStyle{24}), 0) << code << ": " << s;
    }
}

TEST_F(TextsTest, EditionsHaveTheSameEntries) {
    const auto& en = assets_test::contentText("en");
    for (const char* code : {"kr", "jp"}) {
        const auto& other = assets_test::contentText(code);
        for (const auto& [key, value] : en.items())
            EXPECT_TRUE(other.contains(key)) << code << " lacks " << key;
        for (const auto& [key, value] : other.items())
            EXPECT_TRUE(en.contains(key)) << code << " has extra " << key;
    }
}

std::string withoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

// A text page holds exactly its entry's words, in order.
TEST_F(TextsTest, TextPagesHoldTheirWords) {
    int pages = 0;
    for (const auto& [name, entry] : assets_test::textLayout().items()) {
        std::string file = name.substr(name.rfind('/') + 1);
        if (file.rfind("HB_", 0) != 0 || file.find("pop") != std::string::npos) continue;
        std::string stem = file.substr(0, file.rfind('.'));
        std::string code = "en";
        if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "_kr") == 0) code = "kr";
        if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "_jp") == 0) code = "jp";
        if (code != "en") stem.erase(stem.size() - 3);
        std::string expected;
        for (const auto& p : assets_test::contentText(code).at(stem))
            expected += assets::plainText(p.get<std::string>());
        std::string drawn;
        for (const auto& line : entry.at("lines"))
            if (!line.value("ruby", false)) drawn += line.at("text").get<std::string>();
        EXPECT_EQ(withoutSpaces(drawn), withoutSpaces(expected)) << name;
        ++pages;
    }
    int expected = 0;
    for (const auto& e : assets_test::entriesOfKind("image")) {
        std::string n = e.at("name");
        std::string file = n.substr(n.rfind('/') + 1);
        if (n.rfind("Images/Scenes/Content/HB_", 0) == 0 && file.find("pop") == std::string::npos) ++expected;
    }
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(expected, 3 * 27);
}

struct Offset {
    int x = 0, y = 0;
};

// Where a logged picture lies: its own file, or its frame inside a sheet's atlas.
const engine::Image* pictureOf(const std::string& name, const nlohmann::json& entry, Offset& offset) {
    if (!entry.contains("sheet")) return assets_test::picture(name);
    std::string plist = entry.at("sheet");
    std::string error;
    auto sheet = engine::readSpriteSheet(assets_test::outDir() + "/" + plist, error);
    if (!sheet) return nullptr;
    for (const auto& f : sheet->frames)
        if (f.name == name) {
            offset = {static_cast<int>(f.rect.origin.x), static_cast<int>(f.rect.origin.y)};
            return assets_test::picture(plist.substr(0, plist.size() - 6) + ".png");
        }
    return nullptr;
}

// Renders each logged line again and looks for its ink in the picture, in the line's colour.
TEST_F(TextsTest, LoggedLinesAreInThePixels) {
    int lines = 0;
    for (const auto& [name, entry] : assets_test::textLayout().items()) {
        Offset offset;
        const engine::Image* img = pictureOf(name, entry, offset);
        ASSERT_NE(img, nullptr) << name;
        for (const auto& line : entry.at("lines")) {
            assets::TextStyle style{line.at("size").get<double>(), line.at("bold").get<bool>()};
            style.color = {1, 1, 1, 1};
            std::string text = line.at("text");
            Lang lang = langOfFamily(line.at("family"));
            assets::TextBlock size = assets::measureText(lang, text, style);
            assets::Image scratch(static_cast<int>(size.width) + 4, static_cast<int>(size.height) + 4);
            // Draw at the same sub-pixel phase as the picture, so that whole-pixel shifts line up.
            assets::TextLog probe;
            {
                assets::Image dry(1, 1);
                assets::CairoPtr cr = dry.context();
                assets::drawText(cr.get(), lang, text, style, 0, 0, -1, &probe, false);
            }
            ASSERT_FALSE(probe.lines().empty());
            auto phase = [](double v) { return v - std::floor(v); };
            double ox = 2 + phase(line.at("x").get<double>() - probe.lines()[0].x);
            double oy = 2 + phase(line.at("baseline").get<double>() - probe.lines()[0].baseline);
            assets::TextLog log;
            {
                assets::CairoPtr cr = scratch.context();
                assets::drawText(cr.get(), lang, text, style, ox, oy, -1, &log, false);
            }
            ASSERT_FALSE(log.lines().empty());
            double dx = line.at("x").get<double>() - log.lines()[0].x + offset.x;
            double dy = line.at("baseline").get<double>() - log.lines()[0].baseline + offset.y;
            int r, g, b, mr = -1, mg = -1, mb = -1;
            ASSERT_TRUE(assets_test::parseHex(line.at("color"), r, g, b));
            assets_test::parseHex(line.value("markColor", ""), mr, mg, mb);
            cairo_surface_flush(scratch.surface());
            const unsigned char* data = cairo_image_surface_get_data(scratch.surface());
            int stride = cairo_image_surface_get_stride(scratch.surface());
            const bool ruby = line.value("ruby", false);
            int ink = 0, found = 0;
            for (int y = 0; y < scratch.height(); ++y)
                for (int x = 0; x < scratch.width(); ++x) {
                    if (data[y * stride + x * 4 + 3] < (ruby ? 200 : 230)) continue;
                    int px = static_cast<int>(std::lround(x + dx)),
                        py = static_cast<int>(std::lround(y + dy));
                    if (px < 0 || py < 0 || px >= img->width || py >= img->height) continue;
                    ++ink;
                    auto p = assets_test::pixel(*img, px, py);
                    if (assets_test::distance(p, r, g, b) < 110 ||
                        (mr >= 0 && assets_test::distance(p, mr, mg, mb) < 110))
                        ++found;
                }
            if (ruby && ink == 0) continue;  // a reading too small to cover any pixel whole
            ASSERT_GT(ink, 0) << name << ": " << text;
            double share = double(found) / ink;
            // Furigana are small: at their edges the panel's colours blend in more.
            EXPECT_GT(share, ruby                                  ? 0.5
                             : line.value("markColor", "").empty() ? 0.8
                                                                   : 0.55)
                << name << ": '" << text << "'";
            ++lines;
        }
    }
    EXPECT_GT(lines, 1500);
}

// The marked words lie under the rectangles the pages test: page 2's per-language rectangles in
// the text pages' own space, page 21's in its text page, and the word rectangles of pages 9 to
// 16, given on the screen, over the fact card in the picture panel (whose top-left corner is at
// x 649, 42 px below the top: panel 380 wide, 17 from the right and 20 from the top, inset 22).
struct WordRect {
    const char* picture;
    int x, y, w, h;  // as the page gives it
    bool screen;     // screen rectangle (y up) rather than the picture's own (y up from its bottom)
    bool marked;     // whether the edition explains this word
};

class MarkedWords : public ::testing::TestWithParam<WordRect> {};

struct Box {
    int left, top, right, bottom;
};

// The rectangle in the picture's own pixels (y down).
Box pictureBox(const engine::Image& img, const WordRect& r) {
    int left = r.screen ? r.x - 649 : r.x;
    int top = r.screen ? (768 - (r.y + r.h)) - 42 : img.height - (r.y + r.h);
    return {left, top, left + r.w, top + r.h};
}

bool highlighted(const engine::Image& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return false;
    auto p = assets_test::pixel(img, x, y);
    return p.a > 200 && assets_test::distance(p, 0xff, 0xd1, 0x66) < 60;
}

double highlightShare(const engine::Image& img, const Box& b) {
    int hits = 0, total = 0;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            ++total;
            if (highlighted(img, x, y)) ++hits;
        }
    return total ? double(hits) / total : 0;
}

// The extent of the highlight near a rectangle (within `margin` pixels of it).
std::optional<Box> highlightNear(const engine::Image& img, const Box& b, int margin) {
    std::optional<Box> found;
    for (int y = b.top - margin; y < b.bottom + margin; ++y)
        for (int x = b.left - margin; x < b.right + margin; ++x) {
            if (!highlighted(img, x, y)) continue;
            if (!found) found = Box{x, y, x + 1, y + 1};
            found->left = std::min(found->left, x);
            found->top = std::min(found->top, y);
            found->right = std::max(found->right, x + 1);
            found->bottom = std::max(found->bottom, y + 1);
        }
    return found;
}

TEST_P(MarkedWords, LieUnderTheirRectangles) {
    const engine::Image* img = assets_test::picture(GetParam().picture);
    ASSERT_NE(img, nullptr) << GetParam().picture;
    const Box rect = pictureBox(*img, GetParam());
    if (GetParam().marked) {
        // The highlighted word lies under the rectangle's centre, where a finger on it lands; the
        // highlight covers the word only, so the rest of the rectangle may show the panel.
        std::optional<Box> word = highlightNear(*img, rect, 30);
        ASSERT_TRUE(word) << GetParam().picture << ": no highlighted word near the rectangle";
        const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        EXPECT_TRUE(cx >= word->left && cx < word->right && cy >= word->top && cy < word->bottom)
            << GetParam().picture << ": the word lies at x " << word->left << ".." << word->right << ", y "
            << word->top << ".." << word->bottom << ", the rectangle's centre at (" << cx << ", " << cy
            << ")";
    } else {
        EXPECT_LT(highlightShare(*img, rect), 0.02)
            << GetParam().picture << " marks a word the edition does not explain";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MarkedWords,
    ::testing::Values(WordRect{"Images/Scenes/Content/HB_2_1_kr.png", 0, 232, 60, 28, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_1_kr.png", 120, 77, 48, 28, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_3_kr.png", 256, 84, 50, 30, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_1_jp.png", 0, 232, 84, 41, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_1_jp.png", 100, 77, 66, 33, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_3_jp.png", 308, 93, 67, 38, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_1.png", 420, 266, 53, 33, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_1.png", 792, 85, 151, 30, false, true},
                      WordRect{"Images/Scenes/Content/HB_2_3.png", 683, 81, 83, 31, false, true},
                      WordRect{"Images/Scenes/Content/HB_21.png", 171, 111, 82, 30, false, true},
                      WordRect{"Images/Scenes/Content/HB_21_kr.png", 176, 111, 28, 30, false, true},
                      WordRect{"Images/Scenes/Content/HB_21_jp.png", 84, 109, 26, 22, false, true},
                      WordRect{"Images/Scenes/Content/VB_9.png", 884, 622, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_9_kr.png", 884, 622, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_10_1_jp.png", 884, 622, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_10_1.png", 884, 622, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_11_kr.png", 860, 612, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_12_jp.png", 860, 610, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_13_1_kr.png", 884, 622, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_14_jp.png", 884, 622, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_15_2_kr.png", 867, 613, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_15_2.png", 867, 613, 33, 27, true, true},
                      WordRect{"Images/Scenes/Content/VB_16_1_jp.png", 867, 613, 33, 27, true, true}),
    [](const auto& info) {
        std::string n =
            std::string(info.param.picture).substr(std::string(info.param.picture).rfind('/') + 1);
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n + "_" + std::to_string(info.index);
    });

}  // namespace
