// Layer: a node the size of the visible area whose position places its bottom-left corner (it
// ignores its anchor point for positioning). ColorLayer: a layer filled with one colour.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    const char* kind() const override { return "Layer"; }
    /// The class name of the book's screen that this layer is, for dumps and scripted checks.
    virtual const char* className() const { return "Layer"; }
};

class ColorLayer : public Layer {
  public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    const char* kind() const override { return "ColorLayer"; }
    const char* className() const override { return "ColorLayer"; }
    void draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) override;
};

}  // namespace engine
