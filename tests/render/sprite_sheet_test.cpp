// Sprite sheets: reading the property list (rotated and unrotated frames), drawing frames upright,
// removing a sheet's frames, purging what nothing uses, and refusing broken sheets.
#include <filesystem>
#include <fstream>

#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// An 8 x 4 picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
Color4B picture(int x, int y) {
    if (y < 2) return x < 4 ? kRed : kGreen;
    return x < 4 ? kBlue : kYellow;
}

struct FrameSpec {
    const char* name;
    int x, y;
    bool rotated;
};

// Writes sheets and atlases as real files. frameXml() makes one frame entry, sheetXml() wraps such
// entries in a whole property list and writeFile() stores it; writeSheet() joins them for the
// usual case. The defaults fit the atlas from writeAtlas(), so a test changes only the values it
// is about.
class SpriteSheets : public RenderTest {
  protected:
    /// A 32 x 16 atlas holding the 8 x 4 picture unrotated and turned 90 degrees clockwise.
    std::string writeAtlas(const std::string& file) {
        return writePng(file, 32, 16, [](int x, int y) {
            if (x >= 2 && x < 10 && y >= 2 && y < 6) return picture(x - 2, y - 2);
            if (x >= 20 && x < 24 && y >= 2 && y < 10) {
                // The region's top-right pixel, ax 3 and ay 0, takes picture(0, 0), red; its
                // bottom-right, ax 3 and ay 7, takes picture(7, 0), green. The picture's top row
                // therefore runs down the right side, a clockwise quarter turn.
                int ax = x - 20, ay = y - 2;     // region 4 wide, 8 high
                return picture(ay, 4 - 1 - ax);  // picture's left column is the region's top row
            }
            return Color4B{0, 0, 0, 0};
        });
    }
    std::string frameXml(const std::string& name, const std::string& frame, bool rotated,
                         const std::string& source = "{8,4}", const std::string& offset = "{0,0}") {
        // The texts are pasted in without escaping, so names must hold no XML markup.
        // sourceColorRect is the same even for a trimmed frame, whose place the tests set through
        // sourceSize and offset.
        return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") +
               "<key>sourceColorRect</key><string>{{0,0},{8,4}}</string>" + "<key>sourceSize</key><string>" +
               source + "</string></dict>";
    }
    std::string sheetXml(const std::string& frames, const std::string& texture = "atlas.png",
                         const std::string& size = "{32,16}", const std::string& format = "2") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
               frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + format +
               "</integer><key>size</key><string>" + size + "</string><key>textureFileName</key><string>" +
               texture + "</string></dict></dict></plist>\n";
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. An existing file is overwritten.
        std::ofstream(path(name)) << text;
        return path(name);
    }
    /// The standard sheet: "flat.png" unrotated and "turned.png" rotated, same picture.
    std::string writeSheet(const std::string& plist = "sheet.plist", const std::string& atlas = "atlas.png",
                           const std::string& prefix = "") {
        writeAtlas(atlas);
        // Both rectangles give the size as the picture stands upright, 8 x 4. For the rotated
        // frame the atlas region is that size turned: 4 wide and 8 high from (20, 2).
        return writeFile(plist, sheetXml(frameXml(prefix + "flat.png", "{{2,2},{8,4}}", false) +
                                             frameXml(prefix + "turned.png", "{{20,2},{8,4}}", true),
                                         atlas));
    }
};

TEST_F(SpriteSheets, RotatedAndUnrotatedFramesDrawUpright) {
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(writeSheet()));
    for (const char* name : {"flat.png", "turned.png"}) {
        SCOPED_TRACE(name);
        // Clears the scene, not the sheet: the frames read before the loop must still be in the
        // cache for both names.
        Director::instance().reset();
        SpriteFrame* cached = SpriteFrameCache::instance().getSpriteFrameByName(name);
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->isRotated(), std::string(name) == "turned.png");
        EXPECT_EQ(cached->getRect().size, Size(8, 4));
        Sprite* s = Sprite::createWithSpriteFrameName(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), Size(8, 4));
        EXPECT_EQ(s->getResourceName(), name);
        s->setAnchorPoint({0, 0});
        s->setPosition(100, 100);
        s->setScale(4);  // each picture pixel 4 x 4 on screen: 32 x 16 in all
        stage()->addChild(s);
        frame();
        // Scaled by 4, the picture covers x 100 to 131 and y 100 to 115. The four coloured points
        // lie in its corner pixels, and 132 and 116 are the first positions outside.
        EXPECT_EQ(at(101, 114), kRed);
        EXPECT_EQ(at(130, 114), kGreen);
        EXPECT_EQ(at(101, 101), kBlue);
        EXPECT_EQ(at(130, 101), kYellow);
        EXPECT_EQ(at(132, 101), kBlack);
        EXPECT_EQ(at(101, 116), kBlack);
    }
}

TEST_F(SpriteSheets, UntrimmedSizeAndOffsetPlaceTheFrame) {
    writeAtlas("atlas.png");
    // The 4 x 2 red corner of the picture, inside an 8 x 8 untrimmed picture, shifted right 1, down 1.
    std::string plist =
        writeFile("trim.plist", sheetXml(frameXml("corner.png", "{{2,2},{4,2}}", false, "{8,8}", "{1,-1}")));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    Sprite* s = Sprite::createWithSpriteFrameName("corner.png");
    ASSERT_TRUE(s);
    // The content size is that of the untrimmed picture, so anchor and position refer to the full
    // 8 x 8 area, not to the 4 x 2 pixels drawn.
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    stage()->addChild(s);
    frame();
    // x from (8 - 4) / 2 + 1 = 3 to 7; y from (8 - 2) / 2 - 1 = 2 to 4.
    EXPECT_EQ(at(2, 3), kBlack);
    EXPECT_EQ(at(3, 3), kRed);
    EXPECT_EQ(at(6, 2), kRed);
    EXPECT_EQ(at(7, 3), kBlack);
    EXPECT_EQ(at(4, 1), kBlack);
    EXPECT_EQ(at(4, 4), kBlack);
}

TEST_F(SpriteSheets, FramesGoWithTheirSheet) {
    auto& cache = SpriteFrameCache::instance();
    std::string one = writeSheet("one.plist", "atlas.png", "one_");
    writeAtlas("atlas.png");
    // The second sheet repeats the name one_turned.png but unrotated, so the flag tells which
    // sheet's frame the cache holds.
    std::string two = writeFile("two.plist", sheetXml(frameXml("two_flat.png", "{{2,2},{8,4}}", false) +
                                                      frameXml("one_turned.png", "{{2,2},{8,4}}", false)));
    ASSERT_TRUE(cache.addSpriteFramesWithFile(one));
    ASSERT_TRUE(cache.addSpriteFramesWithFile(two));  // takes over "one_turned.png"
    EXPECT_FALSE(cache.getSpriteFrameByName("one_turned.png")->isRotated());

    // A sheet gives up only the frames that are still its own: one_flat.png goes, while
    // one_turned.png has passed to the second sheet and stays.
    cache.removeSpriteFramesFromFile(one);
    EXPECT_EQ(cache.getSpriteFrameByName("one_flat.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("one_turned.png"), nullptr);  // now the second sheet's
    EXPECT_NE(cache.getSpriteFrameByName("two_flat.png"), nullptr);
    cache.removeSpriteFramesFromFile(two);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(two));
}

TEST_F(SpriteSheets, PurgeDropsWhatNothingUsesAndKeepsWhatIsShown) {
    auto& frames = SpriteFrameCache::instance();
    auto& textures = TextureCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(writeSheet("used.plist", "used.png", "used_")));
    ASSERT_TRUE(frames.addSpriteFramesWithFile(writeSheet("idle.plist", "idle.png", "idle_")));
    Sprite* shown = Sprite::createWithSpriteFrameName("used_turned.png");
    stage()->addChild(shown);
    frame();  // the pool lets go of everything created above

    // This must follow frame(): until then the pool still holds what was created, and nothing
    // would count as unused. Frames are purged before textures because a frame refers to its
    // atlas.
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.getSpriteFrameByName("used_turned.png"), shown->getSpriteFrame());
    EXPECT_EQ(frames.getSpriteFrameByName("used_flat.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("idle_flat.png"), nullptr);
    EXPECT_EQ(frames.size(), 1u);

    textures.removeUnusedTextures();
    // The shown frame is enough to keep the whole atlas, although used_flat.png has gone from the
    // cache.
    EXPECT_NE(textures.getTextureForKey(path("used.png")), nullptr);
    EXPECT_EQ(textures.getTextureForKey(path("idle.png")), nullptr);

    // Once the sprite is gone, its frame and atlas go too.
    shown->removeFromParent();
    // No frame() is needed this time: the pool has already let go, so leaving the parent destroys
    // the sprite at once. The pointer must not be used after that.
    frames.removeUnusedSpriteFrames();
    textures.removeUnusedTextures();
    EXPECT_EQ(frames.size(), 0u);
    EXPECT_EQ(textures.size(), 0u);

    // A purged sheet can be read again.
    EXPECT_TRUE(frames.addSpriteFramesWithFile(path("used.plist")));
    // The first purge dropped used_flat.png, so finding it shows that the sheet was read anew and
    // not taken as still loaded.
    EXPECT_NE(frames.getSpriteFrameByName("used_flat.png"), nullptr);
}

TEST_F(SpriteSheets, BrokenSheetsLogOneLineAndAddNothing) {
    writeAtlas("atlas.png");
    std::string good = frameXml("ok.png", "{{2,2},{8,4}}", false);
    // In "outside the atlas", 28 + 8 = 36 passes the width of 32, and the valid ok.png is refused
    // along with the bad frame. In "rotated outside" the region is 4 wide and 8 high, so 10 + 8 =
    // 18 passes the height of 16; unturned, 10 + 4 = 14 would have fitted.
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        // Text the log line must contain: the fault, or the file it concerns.
        std::string logged;
    } cases[] = {
        {"missing file", "", "missing.plist"},
        {"broken XML", sheetXml(good).substr(0, 200), "broken XML"},
        {"not a plist", "<html><body/></html>", "root dict"},
        {"other format", sheetXml(good, "atlas.png", "{32,16}", "3"), "format"},
        {"short rectangle", sheetXml(frameXml("a.png", "{{2,2},{8}}", false)), "bad rectangle"},
        {"fractional numbers", sheetXml(frameXml("a.png", "{{2.5,2},{8,4}}", false)), "bad rectangle"},
        {"empty rectangle", sheetXml(frameXml("a.png", "{{2,2},{0,4}}", false)), "bad rectangle"},
        {"bad source size", sheetXml(frameXml("a.png", "{{2,2},{8,4}}", false, "{8}")), "sourceSize"},
        {"outside the atlas", sheetXml(good + frameXml("a.png", "{{28,2},{8,4}}", false)),
         "outside the atlas"},
        {"rotated outside", sheetXml(frameXml("a.png", "{{20,10},{8,4}}", true)), "outside the atlas"},
        {"atlas in another folder", sheetXml(good, "../atlas.png"), "textureFileName"},
        {"missing atlas", sheetXml(good, "nothere.png"), "nothere.png"},
        {"atlas of another size", sheetXml(good, "atlas.png", "{64,16}"), "64x16"},
        {"undecodable atlas", sheetXml(good, "garbage.png"), "garbage.png"},
    };
    writeFile("garbage.png", "this is not a PNG");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp empties the log once per test, so each case must empty it for its own count.
        loggedLines().clear();
        std::string plist = c.text.empty() ? path("missing.plist") : writeFile("case.plist", c.text);
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
        EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
        // Fatal, because the next line reads the first entry, which an empty log does not have.
        ASSERT_EQ(loggedLines().size(), 1u);
        EXPECT_NE(loggedLines()[0].find(c.logged), std::string::npos) << loggedLines()[0];
    }
    // Several of the refused sheets contained ok.png; none may have left it behind.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("ok.png"), nullptr);
}

// The XML library sizes its buffer from the file: a folder made the sanitizer build abort on an
// exabyte allocation.
TEST_F(SpriteSheets, ASheetPathThatIsAFolderLogsOneLineAndAddsNothing) {
    // The folder exists under a sheet's name, so a check for existence alone would let it through.
    std::filesystem::create_directory(path("folder.plist"));
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(path("folder.plist")));
    EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_NE(loggedLines()[0].find("not a regular file"), std::string::npos) << loggedLines()[0];
}

}  // namespace
