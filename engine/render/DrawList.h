// DrawList: what one frame draws, in order, as textured quads in design coordinates (y up).
// Nodes append to it while the scene graph is visited; a backend (window, software target) turns it
// into draw calls, merging consecutive quads that share texture, blend mode and clip. A clip is a
// rectangle, or a rectangle and a region of several rectangles (a tiled transition's remaining
// tiles), so that a scene visited once can be shown through many holes.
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
static_assert(sizeof(DrawVertex) == 20, "backends stream vertices as they are");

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
    /// Clips what follows to the union of these rectangles (they must not overlap), intersected
    /// with the enclosing clip.
    void pushClipRegion(const std::vector<Rect>& designRects);
    bool isClipped() const { return !clipStack_.empty(); }
    const Rect& currentClip() const { return clips_[clipStack_.back()]; }

    /// Scales the alpha of what follows (a cross-fade draws a whole scene at partial opacity).
    void pushAlpha(float factor);
    void popAlpha();

    const std::vector<DrawQuad>& quads() const { return quads_; }
    /// Each clip's bounding rectangle; a clip with a region draws only inside the region's rectangles too.
    const std::vector<Rect>& clips() const { return clips_; }
    /// The region of a clip (an index into regions()), -1 when the clip is its rectangle alone.
    int clipRegion(int clip) const { return clip >= 0 ? clipRegions_[clip] : -1; }
    const std::vector<std::vector<Rect>>& regions() const { return regions_; }
    /// Consecutive quads with the same texture, blend mode and clip, merged.
    std::vector<DrawBatch> batches() const;
    /// How many draw calls the list takes (its batches).
    size_t drawCallCount() const;

  private:
    std::vector<DrawQuad> quads_;
    std::vector<Rect> clips_;
    std::vector<int> clipRegions_;
    std::vector<std::vector<Rect>> regions_;
    std::vector<int> clipStack_;
    std::vector<float> alphaStack_;
};

}  // namespace engine
