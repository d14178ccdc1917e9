#include "frame/ShippedPicture.h"

#include "app/ResourceHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

engine::Sprite* createShippedSprite(const std::string& name) {
    return engine::Sprite::create(SHIPPED_ASSET_PATH(name));
}

engine::Texture* shippedTexture(const std::string& name) {
    return engine::TextureCache::instance().addImage(SHIPPED_ASSET_PATH(name));
}

void swapShippedPicture(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    engine::Texture* texture = shippedTexture(name);
    if (!texture) return;
    // Pictures of the languages differ in size: show the whole new one, not the old rectangle.
    sprite->setTexture(texture);
    sprite->setTextureRect(engine::Rect({0, 0}, texture->getContentSize()));
}
