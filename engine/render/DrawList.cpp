/*
 * Records quads in drawing order, each stamped with the clip and alpha in force, and groups them
 * into batches on request. Clips are stored already intersected with the enclosing one, in clips_
 * and clipRegions_, which grow in step; the stack holds indexes into them. A pop therefore
 * shortens only the stack, as recorded quads still refer to the stored clips.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::clear() {
    quads_.clear();
    clips_.clear();
    clipRegions_.clear();
    regions_.clear();
    clipStack_.clear();
    alphaStack_.clear();
}

void DrawList::addQuad(const Texture* texture, BlendMode blend, const DrawVertex (&vertices)[4]) {
    DrawQuad& q = quads_.emplace_back();
    q.texture = texture;
    q.blend = blend;
    q.clip = clipStack_.empty() ? -1 : clipStack_.back();
    float alpha = alphaStack_.empty() ? 1.0f : alphaStack_.back();
    for (int i = 0; i < 4; ++i) {
        q.vertices[i] = vertices[i];
        if (alpha < 1.0f)
            q.vertices[i].color.a = static_cast<uint8_t>(std::lround(vertices[i].color.a * alpha));
    }
}

void DrawList::pushClip(const Rect& designRect) {
    Rect clip = clipStack_.empty() ? designRect : clips_[clipStack_.back()].intersection(designRect);
    clips_.push_back(clip);
    // A plain clip inside a region keeps that region's index; the narrowing lies in the rectangle
    // just stored.
    clipRegions_.push_back(clipStack_.empty() ? -1 : clipRegions_[clipStack_.back()]);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::pushClipRegion(const std::vector<Rect>& designRects) {
    int outer = clipStack_.empty() ? -1 : clipStack_.back();
    std::vector<Rect> region;
    for (const Rect& r : designRects) {
        // Without an outer region the pieces go in uncut, and the outer rectangle narrows only the
        // bounds below.
        if (outer < 0 || clipRegions_[outer] < 0) {
            region.push_back(r);
            continue;
        }
        // Each new piece is cut by each outer piece: 3 new within 2 outer give up to 6.
        for (const Rect& o : regions_[clipRegions_[outer]]) region.push_back(o.intersection(r));
    }
    // Pieces of no area draw nothing; the bounds are the pieces' bounding box.
    std::erase_if(region, [](const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; });
    Rect bounds;
    if (!region.empty()) {
        float x0 = region[0].minX(), y0 = region[0].minY(), x1 = region[0].maxX(), y1 = region[0].maxY();
        for (const Rect& r : region) {
            x0 = std::min(x0, r.minX()), y0 = std::min(y0, r.minY());
            x1 = std::max(x1, r.maxX()), y1 = std::max(y1, r.maxY());
        }
        bounds = Rect(x0, y0, x1 - x0, y1 - y0);
        if (outer >= 0) bounds = clips_[outer].intersection(bounds);
    }
    clips_.push_back(bounds);
    if (region.size() <= 1) {
        clipRegions_.push_back(-1);  // one rectangle (or none) is a plain clip
    } else {
        regions_.push_back(std::move(region));
        clipRegions_.push_back(static_cast<int>(regions_.size()) - 1);
    }
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::pushAlpha(float factor) {
    float outer = alphaStack_.empty() ? 1.0f : alphaStack_.back();
    // Stores the product, so a pop restores the outer value: 0.5 inside 0.5 gives 0.25.
    alphaStack_.push_back(outer * factor);
}

void DrawList::popAlpha() {
    if (!alphaStack_.empty()) alphaStack_.pop_back();
}

size_t DrawList::drawCallCount() const {
    return batches().size();
}

std::vector<DrawBatch> DrawList::batches() const {
    std::vector<DrawBatch> out;
    for (size_t i = 0; i < quads_.size(); ++i) {
        const DrawQuad& q = quads_[i];
        if (!out.empty()) {
            DrawBatch& last = out.back();
            // Separate pushes of equal rectangles get different indexes, so their contents are
            // compared; regions match by index only.
            bool sameClip = last.clip == q.clip ||
                            (last.clip >= 0 && q.clip >= 0 && clips_[last.clip] == clips_[q.clip] &&
                             clipRegions_[last.clip] == clipRegions_[q.clip]);
            // Only the latest batch can grow, which preserves drawing order: textures A, A, B, A
            // give three batches.
            if (last.texture == q.texture && last.blend == q.blend && sameClip) {
                ++last.quadCount;
                continue;
            }
        }
        out.push_back({q.texture, q.blend, q.clip, i, 1});
    }
    return out;
}

}  // namespace engine
