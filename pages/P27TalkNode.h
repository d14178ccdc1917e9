// Placing a speech bubble by its base point: the bubble grows out of the point `offset` pixels to
// the right of its bottom-left corner (with anchorY 0) or of its top-left corner (with anchorY 1).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}

/// Puts the sprite at (point.x + offset, point.y) with the anchor (offset / width, anchorY).
void setTalkNodePosAndAnchorPointTopBottomMode(engine::Sprite* sprite, const engine::Vec2& point,
                                               float offset, float anchorY);
