// Texture memory as the engine counts it: the pixels of the textures alive, and the backend's copies
// (on the GPU for GL), which go when a page's textures go, through the caches' purges.
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class TextureMemory : public RenderTest {};

TEST_F(TextureMemory, ResidentAndUploadedBytesFollowTheTexturesThroughAScenesPurge) {
    const size_t before = Texture::getResidentBytes(), countBefore = Texture::getResidentCount();
    std::string a = writeSolidPng("a.png", 40, 30, kRed), b = writeSolidPng("b.png", 20, 10, kGreen);
    Sprite* first = Sprite::create(a);
    Sprite* second = Sprite::create(b);
    stage()->addChild(first);
    stage()->addChild(second);
    frame();
    EXPECT_EQ(Texture::getResidentBytes() - before, (40u * 30 + 20 * 10) * 4);
    EXPECT_EQ(Texture::getResidentCount() - countBefore, 2u);
    EXPECT_EQ(target_->getUploadedTextureBytes(), (40u * 30 + 20 * 10) * 4);

    // The next scene comes; the old one's pictures go once it has left, from memory and the backend.
    Scene* next = Scene::create();
    next->addChild(Sprite::create(b));
    Director::instance().replaceScene(next);
    frame();
    EXPECT_EQ(TextureCache::instance().getTextureForKey(a), nullptr);
    EXPECT_EQ(Texture::getResidentBytes() - before, 20u * 10 * 4);
    frame();
    EXPECT_EQ(target_->getUploadedTextureBytes(), 20u * 10 * 4);
}

TEST_F(TextureMemory, ReplacedPixelsAreCountedOnce) {
    const size_t before = Texture::getResidentBytes();
    Texture* texture = Texture::createWithImage(Image(8, 8), "label");
    RefPtr<Texture> hold(texture);
    EXPECT_EQ(Texture::getResidentBytes() - before, 8u * 8 * 4);
    texture->updateImage(Image(16, 4));
    EXPECT_EQ(Texture::getResidentBytes() - before, 16u * 4 * 4);
    Image wrong(2, 2);
    wrong.pixels.resize(3);  // fewer bytes than its size says: refused
    texture->updateImage(wrong);
    EXPECT_EQ(Texture::getResidentBytes() - before, 16u * 4 * 4);
}

}  // namespace
