/*
 * Sets layers up at the size of the visible area and draws the one-colour kind as a single quad.
 * ColorLayer's init overloads chain: no arguments means transparent black, a colour alone adds the
 * visible size, and the full form does the work.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read once, here: a later change of the design resolution does not resize existing layers.
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    return createAutoreleased<ColorLayer>(color);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return createAutoreleased<ColorLayer>(color, width, height);
}

bool ColorLayer::init() {
    return init(Color4B{0, 0, 0, 0});
}

bool ColorLayer::init(const Color4B& color) {
    Size visible = Director::instance().getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool ColorLayer::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Must come after Layer::init(), which sets the visible size.
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (opacity == 0) return;
    const Size& s = getContentSize();
    Color4B c{color.r, color.g, color.b, opacity};
    // Corners run from bottom left to bottom right, top right and top left; the second texture
    // coordinate is 1 at the bottom and 0 at the top.
    DrawVertex v[4] = {{transform.apply({0, 0}), {0, 1}, c},
                       {transform.apply({s.width, 0}), {1, 1}, c},
                       {transform.apply({s.width, s.height}), {1, 0}, c},
                       {transform.apply({0, s.height}), {0, 0}, c}};
    list.addQuad(nullptr, BlendMode::Alpha, v);
}

}  // namespace engine
