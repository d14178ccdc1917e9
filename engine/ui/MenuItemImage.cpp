/*
 * Loads a sprite for each picture path and leaves everything else to MenuItemSprite.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, Callback callback) {
    return createAutoreleased<MenuItemImage>(normalPath, selectedPath, disabledPath, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalPath, const std::string& selectedPath,
                         const std::string& disabledPath, Callback callback) {
    auto load = [](const std::string& path) -> Node* {
        return path.empty() ? nullptr : Sprite::create(path);
    };
    // A null normal sprite makes this init return false, while a null selected or disabled one
    // just leaves its slot empty.
    return MenuItemSprite::init(load(normalPath), load(selectedPath), load(disabledPath),
                                std::move(callback));
}

}  // namespace engine
