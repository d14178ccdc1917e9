#include "pages/P27TalkNode.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

void setTalkNodePosAndAnchorPointTopBottomMode(engine::Sprite* sprite, const engine::Vec2& point,
                                               float offset, float anchorY) {
    if (!sprite) return;
    sprite->setPosition(point.x + offset, point.y);
    engine::log("talk pos:[%f, %f]", sprite->getPositionX(), sprite->getPositionY());
    float width = sprite->getContentSize().width;
    // A bubble without a picture has no width to measure the tail on.
    sprite->setAnchorPoint({width > 0 ? offset / width : 0.0f, anchorY});
}
