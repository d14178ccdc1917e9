/*
 * Draws a timed change between two scenes and builds the transition objects for it. Each create()
 * runs a two-phase set-up through makeTransition(), which hands back an autoreleased object or
 * null. On a frame, visit() turns elapsed_ and duration_ into a progress p and passes it to the
 * subclass's drawScenes(), which places the scenes with visitScene(). Draw order matters
 * throughout: whatever is submitted later lies on top.
 */
#include "engine/core/Transition.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
// Takes over the fresh object: a failed phase deletes it and gives null, while success leaves it
// autoreleased, so a caller that wants to keep it must retain it.
template <class T>
T* makeTransition(T* t, double duration, Scene* scene) {
    if (!t->init() || !t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

void fillRect(DrawList& list, const Rect& r, Color4B c) {
    DrawVertex v[4] = {{{r.minX(), r.minY()}, {0, 1}, c},
                       {{r.maxX(), r.minY()}, {1, 1}, c},
                       {{r.maxX(), r.maxY()}, {1, 0}, c},
                       {{r.minX(), r.maxY()}, {0, 0}, c}};
    list.addQuad(nullptr, BlendMode::Alpha, v);
}

Size designSize() {
    return Director::instance().getVisibleSize();
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

bool TransitionScene::initWithDuration(double duration, Scene* in) {
    if (!in) return false;
    in_ = in;
    duration_ = std::max(0.0, duration);
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete and would otherwise divide by zero; negative durations
    // were already raised to 0 in initWithDuration().
    if (duration_ <= 0) return 1.0f;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

// Enters the incoming scene along with the transition, so it runs while being carried in. in_ is
// used unchecked: initWithDuration() must have succeeded first.
void TransitionScene::onEnter() {
    Scene::onEnter();
    in_->onEnter();
}

void TransitionScene::onExit() {
    // The incoming scene stays on stage: it becomes the running scene.
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

// The parent state is ignored: visitScene() starts each scene from a fresh state holding only its
// own offset.
void TransitionScene::visit(DrawList& list, const VisitState&) {
    drawScenes(list, getProgress());
}

void TransitionScene::visitScene(Scene* scene, DrawList& list, float dx, float dy) {
    if (!scene) return;
    VisitState state;
    state.transform = Affine::translation(dx, dy);
    scene->visit(list, state);
}

// --- fade through black ---

TransitionFade* TransitionFade::create(double duration, Scene* scene) {
    return makeTransition(new TransitionFade(), duration, scene);
}

// The scenes swap at p = 0.5, when the black cover is fully opaque and hides the change. At p =
// 0.25 and again at p = 0.75 its alpha is 128.
void TransitionFade::drawScenes(DrawList& list, float p) {
    Size s = designSize();
    if (p < 0.5f) {
        visitScene(getOutScene(), list);
        fillRect(list, Rect(0, 0, s.width, s.height), {0, 0, 0, toByte(p * 2)});
    } else {
        visitScene(getInScene(), list);
        fillRect(list, Rect(0, 0, s.width, s.height), {0, 0, 0, toByte((1 - p) * 2)});
    }
}

// --- cross-fade ---

TransitionCrossFade* TransitionCrossFade::create(double duration, Scene* scene) {
    return makeTransition(new TransitionCrossFade(), duration, scene);
}

void TransitionCrossFade::drawScenes(DrawList& list, float p) {
    visitScene(getOutScene(), list);
    // Only the new scene is faded; the old one stays opaque beneath it, so the background does not
    // show through halfway.
    list.pushAlpha(p);
    visitScene(getInScene(), list);
    list.popAlpha();
}

// --- slide in / move in ---

namespace {
// Where a scene sits when it is one whole screen beyond the given edge.
Vec2 beyond(Edge edge) {
    Size s = designSize();
    switch (edge) {
        case Edge::Left:
            return {-s.width, 0};
        case Edge::Right:
            return {s.width, 0};
        case Edge::Top:
            return {0, s.height};
        case Edge::Bottom:
            return {0, -s.height};
    }
    return {};
}
}  // namespace

TransitionSlideIn* TransitionSlideIn::create(double duration, Scene* scene, Edge from) {
    auto* t = makeTransition(new TransitionSlideIn(), duration, scene);
    if (t) t->from_ = from;
    return t;
}

// Both offsets derive from one start vector, which keeps the scenes exactly one screen apart. From
// the right with a width of 1024, p = 0.25 puts the new scene at x = 768 and the old one at x =
// -256.
void TransitionSlideIn::drawScenes(DrawList& list, float p) {
    Vec2 start = beyond(from_);
    Vec2 in = start * (1 - p);
    Vec2 out = start * -p;
    visitScene(getOutScene(), list, out.x, out.y);
    visitScene(getInScene(), list, in.x, in.y);
}

TransitionMoveIn* TransitionMoveIn::create(double duration, Scene* scene, Edge from) {
    auto* t = makeTransition(new TransitionMoveIn(), duration, scene);
    if (t) t->from_ = from;
    return t;
}

void TransitionMoveIn::drawScenes(DrawList& list, float p) {
    Vec2 in = beyond(from_) * (1 - p);
    visitScene(getOutScene(), list);
    visitScene(getInScene(), list, in.x, in.y);
}

// --- tiles from the top-right ---

TransitionFadeTR* TransitionFadeTR::create(double duration, Scene* scene) {
    return makeTransition(new TransitionFadeTR(), duration, scene);
}

float TransitionFadeTR::tileScale(int column, int row, float p) {
    // 0 at the top-right tile, 1 at the bottom-left one; each tile shrinks over a window of the sweep.
    constexpr float kWindow = 0.3f;
    float distance = (static_cast<float>(kColumns - 1 - column) / (kColumns - 1) +
                      static_cast<float>(kRows - 1 - row) / (kRows - 1)) *
                     0.5f;
    // Stretching p by 1 + kWindow lets the last tile finish at p = 1. A tile at distance 0.5
    // starts shrinking at p = 0.5 / 1.3, about 0.38, and is gone at 0.8 / 1.3, about 0.62.
    return std::clamp((distance + kWindow - p * (1 + kWindow)) / kWindow, 0.0f, 1.0f);
}

void TransitionFadeTR::drawScenes(DrawList& list, float p) {
    visitScene(getInScene(), list);
    if (!getOutScene()) return;
    // The old scene is visited once, seen through what is left of its tiles.
    Size s = designSize();
    float tw = s.width / kColumns, th = s.height / kRows;
    std::vector<Rect> tiles;
    for (int row = 0; row < kRows; ++row) {
        int column = 0;
        while (column < kColumns) {
            float scale = tileScale(column, row, p);
            if (scale >= 1.0f) {
                // Whole tiles side by side make one rectangle.
                int first = column;
                while (column < kColumns && tileScale(column, row, p) >= 1.0f) ++column;
                tiles.emplace_back(first * tw, row * th, (column - first) * tw, th);
                continue;
            }
            // A shrinking tile stays centred in its cell: a 64 by 64 tile at scale 0.5 becomes 32
            // by 32, inset by 16. At scale 0 it adds no rectangle.
            if (scale > 0.0f) {
                float w = tw * scale, h = th * scale;
                tiles.emplace_back(column * tw + (tw - w) / 2, row * th + (th - h) / 2, w, h);
            }
            ++column;
        }
    }
    if (tiles.empty()) return;
    list.pushClipRegion(tiles);
    visitScene(getOutScene(), list);
    list.popClip();
}

}  // namespace engine
