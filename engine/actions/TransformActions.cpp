/*
 * Moves, scales and turns a node by writing an interpolated value on each update.
 * startWithTarget() reads the start value from the node, so it must run before update(), and an
 * action started again begins from wherever the node is then. Updates compute from that stored
 * start, not from the node's present value, so rounding errors do not add up from frame to frame.
 * Clones carry the duration and the end or delta, but not the start.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

MoveTo* MoveTo::create(double duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->setDuration(duration);
    a->end_ = position;
    a->autorelease();
    return a;
}
MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}
void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(double duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->setDuration(duration);
    a->delta_ = delta;
    a->autorelease();
    return a;
}
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    // Writes an absolute position: start (10, 0) and delta (100, 0) give (35, 0) at t = 0.25. Two
    // of these running on one node therefore overwrite each other instead of adding up.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->setDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    a->autorelease();
    return a;
}
ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    // The stored end is set as it is, because start + (end - start) can round to a slightly
    // different scale.
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    // Eased progress may overshoot past 1 or below 0; that is the intended spring.
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

RotateTo* RotateTo::create(double duration, float degrees) {
    auto* a = new RotateTo();
    a->setDuration(duration);
    a->end_ = degrees;
    a->autorelease();
    return a;
}
RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign of its first operand, so diff lies strictly between -360 and 360 and one
    // correction brings it within half a turn. From 350 to 10: -340 becomes 20, and the node ends
    // at 370, the same direction as 10. A difference of exactly 180 or -180 is left alone.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    delta_ = diff;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(double duration, float degrees) {
    auto* a = new RotateBy();
    a->setDuration(duration);
    a->delta_ = degrees;
    a->autorelease();
    return a;
}
RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
