// DrawList: what one frame draws, in order, as textured quads in design coordinates (y up).
// Nodes append to it while the scene graph is visited; a backend (window, software target) turns it
// into draw calls, merging consecutive quads that share texture, blend mode and clip rectangle.
// Vertex colours carry the node's displayed colour and opacity as straight (non-premultiplied)
// alpha; a quad without a texture is a flat colour.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

enum class BlendMode : uint8_t { Alpha, Additive };

struct DrawVertex {
    Vec2 position;  // design coordinates, y up
    Vec2 uv;        // texture coordinates 0..1, v down from the image's top
    Color4B color;
};

struct DrawQuad {
    const Texture* texture;  // null: flat colour
    BlendMode blend;
    int clip;                // index into clips(), -1 when unclipped
    DrawVertex vertices[4];  // bottom-left, bottom-right, top-right, top-left
};

/// A run of consecutive quads that a backend draws with one call.
struct DrawBatch {
    const Texture* texture;
    BlendMode blend;
    int clip;
    size_t firstQuad;
    size_t quadCount;
};

class DrawList {
  public:
    void clear();

    /// Appends a quad; its alpha is scaled by the current alpha factor (see pushAlpha).
    void addQuad(const Texture* texture, BlendMode blend, const DrawVertex (&vertices)[4]);

    /// Clips what follows to a design-space rectangle, intersected with the enclosing clip.
    void pushClip(const Rect& designRect);
    void popClip();
    bool isClipped() const { return !clipStack_.empty(); }
    const Rect& currentClip() const { return clips_[clipStack_.back()]; }

    /// Scales the alpha of what follows (a cross-fade draws a whole scene at partial opacity).
    void pushAlpha(float factor);
    void popAlpha();

    const std::vector<DrawQuad>& quads() const { return quads_; }
    const std::vector<Rect>& clips() const { return clips_; }
    /// Consecutive quads with the same texture, blend mode and clip, merged.
    std::vector<DrawBatch> batches() const;
    /// How many draw calls the list takes (its batches).
    size_t drawCallCount() const;

  private:
    std::vector<DrawQuad> quads_;
    std::vector<Rect> clips_;
    std::vector<int> clipStack_;
    std::vector<float> alphaStack_;
};

}  // namespace engine
