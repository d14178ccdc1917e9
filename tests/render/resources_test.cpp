// Textures and their cache, image loading, and what happens with missing or broken pictures.
#include <fstream>

#include "engine/core/RefPtr.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Follows pictures from file to Image, Texture and Sprite, and checks how failures show along the
// way. Image::load reports a bad file by an empty result and logs nothing, while the calls that
// make sprites, progress bars or cached textures return null and leave one log line. Textures are
// reference counted and the cache is one holder among others, so a sprite keeps its texture after
// the cache has let go. Where a test depends on who still holds a texture, it runs frame() first
// to drain the pool.
class Resources : public RenderTest {};

TEST_F(Resources, ImageLoadDecodesPngsAndRefusesTheRest) {
    std::string png = writePng("gradient.png", 3, 2, [](int x, int y) {
        return Color4B{static_cast<uint8_t>(x * 100), static_cast<uint8_t>(y * 100), 7, 128};
    });
    std::optional<Image> image = Image::load(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // The last pixel holds 200, 100, 7, 128. Multiplied by its alpha, the 200 would read about
    // 100, so this tells straight from premultiplied colour.
    const uint8_t* p = image->at(2, 1);
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 100);
    EXPECT_EQ(p[2], 7);
    EXPECT_EQ(p[3], 128);  // straight alpha: colour kept as stored

    // The name ends in .png, but the content has to decide.
    std::ofstream(path("garbage.png")) << "not a picture at all";
    EXPECT_FALSE(Image::load(path("garbage.png")));
    EXPECT_FALSE(Image::load(path("missing.png")));
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(Resources, MissingOrBrokenPicturesGiveNothingAndOneLogLine) {
    std::ofstream(path("broken.png")) << "\x89PNG\r\n\x1a\n truncated";
    // Opening and closing the stream leaves a file of zero bytes.
    std::ofstream(path("empty.png"));
    // Each factory is wrapped in a function returning bool, so one table covers different result
    // types, and nothing is created until the loop has cleared the log.
    struct Case {
        const char* name;
        std::function<bool()> createsSomething;
        std::string logged;
    } cases[] = {
        {"missing sprite", [&] { return Sprite::create(path("missing.png")) != nullptr; },
         path("missing.png")},
        {"broken sprite", [&] { return Sprite::create(path("broken.png")) != nullptr; }, path("broken.png")},
        {"empty file", [&] { return Sprite::create(path("empty.png")) != nullptr; }, path("empty.png")},
        {"missing progress bar", [&] { return ProgressBar::create(path("gone.png")) != nullptr; },
         path("gone.png")},
        {"missing texture", [&] { return TextureCache::instance().addImage(path("t.png")) != nullptr; },
         path("t.png")},
        {"unknown frame", [] { return Sprite::createWithSpriteFrameName("p2_none.png") != nullptr; },
         "p2_none.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loggedLines().clear();
        EXPECT_FALSE(c.createsSomething());
        // Must stop the test on a mismatch, since the next line reads the first entry.
        ASSERT_EQ(loggedLines().size(), 1u);
        EXPECT_NE(loggedLines()[0].find(c.logged), std::string::npos) << loggedLines()[0];
    }
    // A failed load leaves no entry behind in the cache.
    EXPECT_EQ(TextureCache::instance().size(), 0u);

    // A sprite asked to show a missing picture keeps the one it has.
    Sprite* s = Sprite::create(writeSolidPng("ok.png", 4, 4, kRed));
    s->setTexture(path("missing.png"));
    EXPECT_EQ(s->getResourceName(), path("ok.png"));
}

TEST_F(Resources, TextureCacheKeysByFullPathAndPurgesWhatNothingUses) {
    auto& cache = TextureCache::instance();
    std::string a = writeSolidPng("a.png", 4, 4, kRed), b = writeSolidPng("b.png", 8, 2, kGreen);
    Texture* ta = cache.addImage(a);
    ASSERT_TRUE(ta);
    EXPECT_EQ(cache.addImage(a), ta);
    EXPECT_EQ(cache.getTextureForKey(a), ta);
    EXPECT_EQ(ta->getPath(), a);
    EXPECT_EQ(ta->getPixelsWide(), 4);
    Texture* tb = cache.addImage(b);
    EXPECT_EQ(tb->getContentSize(), Size(8, 2));
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);  // full paths only

    Sprite* user = Sprite::create(a);
    stage()->addChild(user);
    frame();  // the pool lets go
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(a), ta);
    // Only the cache still held b, so tb must not be used from here on.
    EXPECT_EQ(cache.getTextureForKey(b), nullptr);

    // Removing a texture from the cache leaves it to its users; the next load is a new texture.
    cache.removeTexture(ta);
    EXPECT_EQ(cache.getTextureForKey(a), nullptr);
    // The sprite's reference is what keeps ta valid after the removal.
    EXPECT_EQ(user->getTexture(), ta);
    frame();
    Texture* again = cache.addImage(a);
    EXPECT_NE(again, nullptr);
    cache.removeTextureForKey(a);
    // The purge took b and removeTexture the first a, so the reloaded a was the last entry.
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(Resources, SpritesFromTexturesAndRectangles) {
    RefPtr<Texture> texture = TextureCache::instance().addImage(writeSolidPng("t.png", 30, 20, kRed));
    Sprite* whole = Sprite::createWithTexture(texture.get());
    EXPECT_EQ(whole->getContentSize(), Size(30, 20));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(whole->getTextureRect(), Rect(0, 0, 30, 20));
    EXPECT_EQ(whole->getResourceName(), path("t.png"));
    // The size follows the rectangle, not the 30 x 20 texture.
    Sprite* part = Sprite::createWithTexture(texture.get(), Rect(5, 5, 10, 4));
    EXPECT_EQ(part->getContentSize(), Size(10, 4));
    EXPECT_EQ(std::string(part->kind()), "Sprite");
    // A null texture gives no sprite at all, unlike create() without arguments, which gives an
    // empty one that can take a texture later.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getTexture(), nullptr);
    empty->setTexture(texture.get());
    EXPECT_EQ(empty->getContentSize(), Size(30, 20));
}

TEST_F(Resources, AnimationCacheCanBeDestroyed) {
    // A texture serves as the cached entry, because only its reference count matters here.
    RefPtr<Texture> held = Texture::createWithImage(Image(1, 1));
    // Compared relative to this count, so it does not matter how many references exist already.
    unsigned before = held->referenceCount();
    AnimationCache::instance().addAnimation(held.get(), "walk");
    EXPECT_EQ(held->referenceCount(), before + 1);
    AnimationCache::resetInstance();
    // Has to be asked before the instance() call below, which makes a new, empty cache.
    EXPECT_FALSE(AnimationCache::hasInstance());
    EXPECT_EQ(held->referenceCount(), before);
    EXPECT_EQ(AnimationCache::instance().size(), 0u);
}

}  // namespace
