// The picture prefetcher: what it decodes ahead is what decoding at once gives, it hands each
// picture out once, keeps to its list and its byte budget, and never hands out a picture of a file
// that has changed since; the texture cache behaves as without it.
#include <filesystem>
#include <fstream>

#include "engine/render/ImagePrefetcher.h"
#include "engine/render/TextureCache.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Puts the one shared ImagePrefetcher through its paces with small PNGs that each test writes
// itself. The instance outlives a test, so SetUp gives it a budget of 1 MiB and switches it on,
// and TearDown switches it off and sets 160 MiB. Paths go in through prefetch(), which blocks
// until the prefetcher is idle, so the counts and take() calls after it do not race with the
// decoding. The texture cache test runs the same files with the prefetcher off and then on, and
// compares pixels and log.
class Prefetching : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        prefetcher().setBudget(1 << 20);
        prefetcher().setEnabled(true);
    }
    void TearDown() override {
        prefetcher().setEnabled(false);
        prefetcher().setBudget(160u << 20);
        RenderTest::TearDown();
    }
    static ImagePrefetcher& prefetcher() { return ImagePrefetcher::instance(); }
    /// A 32 x 32 picture whose pixels tell it apart from others made with another seed.
    std::string picture(const std::string& name, int seed) {
        // The largest values are 31 * 7 + seed = 217 + seed and 31 * 5 = 155, so no channel wraps
        // for the small seeds used here. Alpha runs from 255 down to 224, so it counts in pixel
        // comparisons too.
        return writePng(name, 32, 32, [seed](int x, int y) {
            return Color4B{static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 5),
                           static_cast<uint8_t>(seed), static_cast<uint8_t>(255 - x)};
        });
    }
    void prefetch(const std::vector<std::string>& paths) {
        prefetcher().prefetch(paths);
        prefetcher().waitUntilIdle();
    }
};

TEST_F(Prefetching, APrefetchedPictureIsTheDecodedFileAndIsHandedOutOnce) {
    std::string a = picture("a.png", 1), b = picture("b.png", 2);
    prefetch({a, b});
    EXPECT_EQ(prefetcher().getStoredCount(), 2u);
    // Counted as decoded RGBA, four bytes a pixel, not as file size: 2 * 32 * 32 * 4 = 8192.
    EXPECT_EQ(prefetcher().getStoredBytes(), 2u * 32 * 32 * 4);
    std::optional<Image> taken = prefetcher().take(a);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->pixels, Image::load(a)->pixels);
    EXPECT_FALSE(prefetcher().take(a)) << "handed out once";
    // The file is written first, so the refusal comes from the list and not from a missing file.
    EXPECT_FALSE(prefetcher().take(picture("c.png", 3))) << "never asked for";
    EXPECT_EQ(prefetcher().getStoredCount(), 1u);
}

TEST_F(Prefetching, ANewListDropsWhatItNoLongerWants) {
    std::string a = picture("a.png", 1), b = picture("b.png", 2), c = picture("c.png", 3);
    prefetch({a, b});
    // The second list replaces the first: b is in both and stays available, a is dropped.
    prefetch({b, c});
    EXPECT_FALSE(prefetcher().take(a));
    EXPECT_TRUE(prefetcher().take(b));
    EXPECT_TRUE(prefetcher().take(c));
}

TEST_F(Prefetching, TheBudgetBoundsWhatIsKept) {
    // Exactly two decoded pictures, 8192 bytes, so a budget filled to the last byte must still be
    // allowed.
    prefetcher().setBudget(2 * 32 * 32 * 4);
    std::string a = picture("a.png", 1), b = picture("b.png", 2), c = picture("c.png", 3);
    prefetch({a, b, c});
    EXPECT_EQ(prefetcher().getStoredCount(), 2u);
    EXPECT_TRUE(prefetcher().take(a));
    EXPECT_TRUE(prefetcher().take(b));
    EXPECT_FALSE(prefetcher().take(c)) << "over the budget: left to be decoded at once";
}

TEST_F(Prefetching, AFileChangedSinceItWasDecodedIsNotHandedOut) {
    std::string a = picture("a.png", 1);
    prefetch({a});
    picture("a.png", 9);
    // The rewrite may fall within the clock's resolution of the first one; moving the time five
    // seconds on makes the change certain to show.
    std::filesystem::last_write_time(a, std::filesystem::last_write_time(a) + std::chrono::seconds(5));
    EXPECT_FALSE(prefetcher().take(a));
}

TEST_F(Prefetching, TheTextureCacheGetsTheSamePixelsAndTheSameLogWithOrWithoutIt) {
    std::string a = picture("a.png", 1);
    std::string broken = path("broken.png");
    std::ofstream(broken, std::ios::binary) << "\x89PNG\r\n\x1a\n cut short";
    const std::vector<std::string> files = {a, broken, path("missing.png")};
    auto load = [&files] {
        std::vector<std::vector<uint8_t>> pixels;
        for (const std::string& file : files) {
            Texture* texture = TextureCache::instance().addImage(file);
            pixels.push_back(texture ? texture->getImage().pixels : std::vector<uint8_t>{});
        }
        // Without this the second run would get the cached textures back and never load the files
        // again.
        TextureCache::instance().removeAllTextures();
        return pixels;
    };
    prefetcher().setEnabled(false);
    auto without = load();
    std::vector<std::string> logWithout = loggedLines();
    loggedLines().clear();
    prefetcher().setEnabled(true);
    prefetch(files);
    EXPECT_EQ(prefetcher().getStoredCount(), 1u)
        << "a broken header gives no size: left to be loaded at once";
    auto with = load();
    EXPECT_EQ(with, without);
    // Two runs that both loaded nothing would be equal as well.
    EXPECT_FALSE(with[0].empty());
    EXPECT_EQ(loggedLines(), logWithout);
    // One line each for the broken and the missing file, none for the good one.
    EXPECT_EQ(logWithout.size(), 2u);
}

TEST_F(Prefetching, SwitchedOffItKeepsNothing) {
    std::string a = picture("a.png", 1);
    prefetch({a});
    prefetcher().setEnabled(false);
    EXPECT_EQ(prefetcher().getStoredCount(), 0u);
    // Switching off emptied the store; a request made while off must not fill it again.
    prefetcher().prefetch({a});
    EXPECT_FALSE(prefetcher().take(a));
}

}  // namespace
