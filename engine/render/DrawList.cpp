#include "engine/render/DrawList.h"

#include <cmath>

namespace engine {

void DrawList::clear() {
    quads_.clear();
    clips_.clear();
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
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::pushAlpha(float factor) {
    float outer = alphaStack_.empty() ? 1.0f : alphaStack_.back();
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
            bool sameClip =
                last.clip == q.clip || (last.clip >= 0 && q.clip >= 0 && clips_[last.clip] == clips_[q.clip]);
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
