// Pictures that ship with the app (the cover, the index map, the info and settings boxes), reached by
// bare name along the search paths. A missing picture gives no sprite and one log line naming the
// path tried.
#pragma once

#include <string>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

/// An autoreleased sprite of the shipped picture; null when it cannot load.
engine::Sprite* createShippedSprite(const std::string& name);
/// The cached texture of the shipped picture; null when it cannot load.
engine::Texture* shippedTexture(const std::string& name);
/// Shows the whole shipped picture on `sprite` (its size follows); the sprite is unchanged when the
/// picture cannot load.
void swapShippedPicture(engine::Sprite* sprite, const std::string& name);
