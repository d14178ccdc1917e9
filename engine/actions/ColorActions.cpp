/*
 * Blends a node's opacity or colour towards a fixed end value. The starting value is read from the
 * node when the action starts, not when it is created, so the same action can run again from
 * wherever the node then is. FadeIn and FadeOut only preset the end value and leave the work to
 * FadeTo.
 */
#include "engine/actions/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {
uint8_t lerp(uint8_t a, uint8_t b, float t) {
    float v = a + (static_cast<float>(b) - a) * t;
    // Progress can fall below 0 under an ease that pulls back: from 20 to 255 at t = -0.1 gives
    // -3.5, which is held at 0 instead of wrapping round to a bright value.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->setDuration(duration);
    a->end_ = opacity;
    a->autorelease();
    return a;
}
FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // At the end the exact value is set without blending.
    if (target_) target_->setOpacity(t >= 1.0f ? end_ : lerp(start_, end_, t));
}

FadeIn* FadeIn::create(double duration) {
    auto* a = new FadeIn();
    a->setDuration(duration);
    a->end_ = 255;
    a->autorelease();
    return a;
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(double duration) {
    auto* a = new FadeOut();
    a->setDuration(duration);
    a->end_ = 0;
    a->autorelease();
    return a;
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}

TintTo* TintTo::create(double duration, const Color3B& color) {
    auto* a = new TintTo();
    a->setDuration(duration);
    a->end_ = color;
    a->autorelease();
    return a;
}
TintTo* TintTo::clone() const {
    return create(duration_, end_);
}
void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setColor(end_);
        return;
    }
    target_->setColor({lerp(start_.r, end_.r, t), lerp(start_.g, end_.g, t), lerp(start_.b, end_.b, t)});
}

}  // namespace engine
