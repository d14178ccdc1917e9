// Labels: system fonts through fontconfig with fallback for Korean and Japanese, glyphs rather
// than boxes, monospace for "Consolas", centred lines, top alignment, colour and re-rendering.
#include "engine/render/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class Labels : public RenderTest {
  protected:
    /// The label's glyph coverage (alpha channel of its picture).
    static std::vector<uint8_t> coverage(Label* label) {
        std::vector<uint8_t> out;
        if (!label->getTexture()) return out;
        const Image& image = label->getTexture()->getImage();
        for (size_t i = 3; i < image.pixels.size(); i += 4) out.push_back(image.pixels[i]);
        return out;
    }
    /// Columns of the label's picture (in rows [y0, y1)) holding any ink: first and last.
    static std::pair<int, int> inkColumns(Label* label, int y0, int y1) {
        const Image& image = label->getTexture()->getImage();
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x)
            for (int y = y0; y < y1; ++y)
                if (image.at(x, y)[3] > 100) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }
};

TEST_F(Labels, KoreanAndJapaneseDrawGlyphsNotBoxes) {
    // A character no installed font has draws the font's "missing" box; two different missing
    // characters draw the same box, two real glyphs differ from it and from each other.
    const std::string missingA = "\xF4\x8F\xBF\xBD";  // U+10FFFD, private use
    const std::string missingB = "\xF4\x8F\xBF\xBC";  // U+10FFFC
    struct Case {
        const char* name;
        const char* first;
        const char* second;
    } cases[] = {{"Korean", "\xEA\xB0\x80", "\xEB\x82\x98"},    // 가, 나
                 {"Japanese", "\xE3\x81\x82", "\xE3\x81\x84"},  // あ, い
                 {"Kanji", "\xE6\x9C\x88", "\xE6\x98\x9F"}};    // 月, 星
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::instance().reset();  // drains the pool: create after it
        Label* first = Label::createWithSystemFont(c.first, "Consolas", 40);
        Label* second = Label::createWithSystemFont(c.second, "Consolas", 40);
        Label* boxA = Label::createWithSystemFont(missingA, "Consolas", 40);
        Label* boxB = Label::createWithSystemFont(missingB, "Consolas", 40);
        EXPECT_TRUE(first->fontCoversText());
        EXPECT_FALSE(boxA->fontCoversText());
        EXPECT_NE(first->getFontFile().find("CJK"), std::string::npos) << first->getFontFile();
        ASSERT_FALSE(coverage(boxA).empty());
        EXPECT_EQ(coverage(boxA), coverage(boxB));
        EXPECT_NE(coverage(first), coverage(boxA));
        EXPECT_NE(coverage(second), coverage(boxA));
        EXPECT_NE(coverage(first), coverage(second));

        // And on screen: white ink on black where the label stands.
        first->setPosition(512, 384);
        stage()->addChild(first);
        frame();
        int lit = 0;
        for (int x = 480; x < 544; ++x)
            for (int y = 352; y < 416; ++y) lit += at(x, y).r > 128;
        EXPECT_GT(lit, 40);
    }
}

TEST_F(Labels, ConsolasIsMonospace) {
    Label* narrow = Label::createWithSystemFont("iiiiiiii", "Consolas", 20);
    Label* wide = Label::createWithSystemFont("WWWWWWWW", "Consolas", 20);
    EXPECT_GT(narrow->getContentSize().width, 0);
    EXPECT_NEAR(narrow->getContentSize().width, wide->getContentSize().width,
                2);  // overhang of the last glyph
    Label* proportional = Label::createWithSystemFont("iiiiiiii", "Sans", 20);
    EXPECT_LT(proportional->getContentSize().width, wide->getContentSize().width);
}

TEST_F(Labels, LinesSplitAtNewlineAreCentred) {
    Label* label =
        Label::createWithSystemFont("WWWWWWWW\nWW", "Consolas", 20, Size(0, 0), TextHAlignment::Center);
    const Image& image = label->getTexture()->getImage();
    int half = image.height / 2;
    auto top = inkColumns(label, 0, half);
    auto bottom = inkColumns(label, half, image.height);
    ASSERT_GE(bottom.first, 0);
    EXPECT_GT(bottom.first, top.first + 10);
    EXPECT_NEAR((bottom.first + bottom.second) / 2.0, (top.first + top.second) / 2.0, 1.5);
    Label* one = Label::createWithSystemFont("WWWWWWWW", "Consolas", 20);
    EXPECT_GT(label->getContentSize().height, one->getContentSize().height * 1.5f);
}

TEST_F(Labels, TopAlignedInsideDimensionsAndColoured) {
    stage()->addChild(ColorLayer::create({255, 255, 255, 255}));
    Label* label = Label::createWithSystemFont("WWW", "Consolas", 20, Size(200, 200), TextHAlignment::Center,
                                               TextVAlignment::Top);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    stage()->addChild(label);
    frame();
    EXPECT_EQ(label->getContentSize(), Size(200, 200));
    int darkTop = 0, darkBottom = 0, darkLeft = 0;
    for (int x = 100; x < 300; ++x)
        for (int y = 100; y < 300; ++y) {
            Color4B p = at(x, y);
            EXPECT_EQ(p.r, p.b);  // black ink on white: greys only
            if (p.r < 100) (y >= 260 ? darkTop : darkBottom)++, darkLeft += x < 160;
        }
    EXPECT_GT(darkTop, 30);
    EXPECT_EQ(darkBottom, 0);
    EXPECT_EQ(darkLeft, 0);  // centred: nothing near the left edge

    label->setTextColor({255, 255, 255, 255});
    label->setColor({255, 0, 0});
    RefPtr<Label> keep(label);
    stage()->removeAllChildren();
    stage()->addChild(label);
    frame();
    int red = 0;
    for (int x = 100; x < 300; ++x)
        for (int y = 260; y < 300; ++y) {
            Color4B p = at(x, y);
            EXPECT_EQ(p.g, 0);
            red += p.r > 128;
        }
    EXPECT_GT(red, 30);
}

TEST_F(Labels, TextChangesMakeANewPicture) {
    Label* label = Label::createWithSystemFont("1%", "Consolas", 20);
    Size before = label->getContentSize();
    unsigned version = label->getTexture()->getVersion();
    label->setPosition(512, 384);
    stage()->addChild(label);
    frame();
    label->setString("100%");
    EXPECT_GT(label->getContentSize().width, before.width);
    EXPECT_NE(label->getTexture()->getVersion(), version);
    frame();
    // The new, wider text is on screen (its last glyph lies beyond the old width).
    int lit = 0;
    for (int x = 512 + static_cast<int>(before.width) / 2 + 2; x < 512 + 40; ++x)
        for (int y = 370; y < 400; ++y) lit += at(x, y).r > 128;
    EXPECT_GT(lit, 5);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
    frame();
}

}  // namespace
