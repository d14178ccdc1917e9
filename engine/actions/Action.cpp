/*
 * Turns frame time into progress for update, and rewinds that time on each start so that an action
 * can be run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool IntervalAction::isDone() const {
    return elapsed_ + kActionTimeEpsilon >= duration_;
}

void IntervalAction::step(double dt) {
    elapsed_ += dt;
    // Time just short of the end snaps up to the duration, but overshoot is kept because
    // RepeatForever carries it into its next round.
    if (elapsed_ + kActionTimeEpsilon >= duration_) elapsed_ = std::max(elapsed_, duration_);
    float t = duration_ <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
    if (isDone()) t = 1.0f;
    update(t);
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(double) {
    update(1.0f);
}

void InstantAction::update(float) {
    if (done_) return;
    // Set before execute, so a nested update cannot act twice.
    done_ = true;
    execute();
}

}  // namespace engine
