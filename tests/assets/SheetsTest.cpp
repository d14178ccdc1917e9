// Sprite sheets: the property list has the documented form, each frame lies inside its atlas,
// and the frames are exactly the manifest's.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "AssetsFixture.h"
#include "engine/render/SpriteSheetReader.h"

namespace {

struct PlistFrame {
    std::string name;
    int x, y, w, h;
};

// True only when all four numbers convert: "{{2,4},{30,40}}" gives x 2, y 4, w 30, h 40. On false
// some outputs may be unset, so callers must stop there.
bool parseRect(const std::string& s, int& x, int& y, int& w, int& h) {
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}

TEST(Sheets, PropertyListsHaveTheDocumentedForm) {
    for (const auto& e : assets_test::entriesOfKind("sheet")) {
        std::string plist = e.at("name");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((assets_test::outDir() + "/" + plist).c_str())) << plist;
        pugi::xml_node root = doc.child("plist");
        EXPECT_STREQ(root.attribute("version").value(), "1.0");
        pugi::xml_node dict = root.child("dict");
        // The first key has to be "frames", because the first dict child is taken as the frame
        // list below.
        ASSERT_STREQ(dict.child("key").text().get(), "frames") << plist;
        pugi::xml_node frames = dict.child("dict");
        // A missing pugixml node is an empty handle that can still be asked for siblings, so the
        // chain needs no checks until the assertion.
        pugi::xml_node metadata = frames.next_sibling("key").next_sibling("dict");
        ASSERT_TRUE(metadata) << plist;

        int atlasW = 0, atlasH = 0;
        std::string texture;
        // A property list dictionary is a flat run of key, value, key, value: the value is the
        // element right after its key.
        for (pugi::xml_node k = metadata.child("key"); k; k = k.next_sibling("key")) {
            pugi::xml_node v = k.next_sibling();
            std::string key = k.text().get();
            if (key == "format") {
                EXPECT_EQ(v.text().as_int(), 2) << plist;
            }
            if (key == "size") {
                EXPECT_EQ(std::sscanf(v.text().get(), "{%d,%d}", &atlasW, &atlasH), 2);
            }
            if (key == "textureFileName") texture = v.text().get();
        }
        // The manifest's texture may carry a folder; the sheet names the bare file.
        EXPECT_EQ(texture, std::filesystem::path(e.at("texture").get<std::string>()).filename().string());
        const engine::Image* atlas = assets_test::picture(e.at("texture"));
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->width, atlasW) << plist;
        EXPECT_EQ(atlas->height, atlasH) << plist;

        std::set<std::string> names;
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
            pugi::xml_node f = k.next_sibling("dict");
            std::map<std::string, pugi::xml_node> fields;
            // Keeps the value nodes, not their text: a boolean is an empty element whose name is
            // its value, which is why "rotated" is read with name(). A missing field gives an
            // empty node, whose text fails the parse.
            for (pugi::xml_node fk = f.child("key"); fk; fk = fk.next_sibling("key"))
                fields[fk.text().get()] = fk.next_sibling();
            int x, y, w, h;
            ASSERT_TRUE(parseRect(fields["frame"].text().get(), x, y, w, h)) << k.text().get();
            EXPECT_STREQ(fields["offset"].text().get(), "{0,0}");
            EXPECT_STREQ(fields["rotated"].name(), "false");
            int sw, sh;
            ASSERT_EQ(std::sscanf(fields["sourceSize"].text().get(), "{%d,%d}", &sw, &sh), 2);
            // With a zero offset and a source size equal to the rectangle, a frame is stored
            // untrimmed.
            EXPECT_EQ(sw, w);
            EXPECT_EQ(sh, h);
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_GT(w, 0);
            // Touching the edge is allowed: a frame 100 wide at x 156 just fits an atlas 256 wide.
            EXPECT_LE(x + w, atlasW) << k.text().get() << " leaves " << plist;
            EXPECT_LE(y + h, atlasH) << k.text().get() << " leaves " << plist;
            // The set would swallow a repeated name, so the result of insert is checked.
            EXPECT_TRUE(names.insert(k.text().get()).second) << "duplicate frame " << k.text().get();
        }
        std::set<std::string> listed;
        for (const auto& f : assets_test::entriesOfKind("frame"))
            if (f.at("sheet") == plist) listed.insert(f.at("name"));
        // Comparing whole sets catches both a frame the manifest lacks and one the sheet lacks.
        EXPECT_EQ(names, listed) << plist;
    }
}

// The engine's own reader accepts every sheet and finds the same frames.
TEST(Sheets, TheEngineReaderAcceptsThem) {
    for (const auto& e : assets_test::entriesOfKind("sheet")) {
        std::string error;
        auto sheet =
            engine::readSpriteSheet(assets_test::outDir() + "/" + e.at("name").get<std::string>(), error);
        ASSERT_TRUE(sheet) << e.at("name") << ": " << error;
        size_t frames = 0;
        // Each comparison adds 0 or 1, so this counts the manifest's frames for this sheet.
        for (const auto& f : assets_test::entriesOfKind("frame")) frames += f.at("sheet") == e.at("name");
        EXPECT_EQ(sheet->frames.size(), frames);
        for (const auto& f : sheet->frames) {
            EXPECT_FALSE(f.rotated);
            EXPECT_EQ(f.sourceSize.width, f.rect.size.width);
        }
    }
}

}  // namespace
