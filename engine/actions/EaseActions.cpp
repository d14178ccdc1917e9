/*
 * Wraps an interval action so that its progress follows a curve. The wrapper takes over the inner
 * action's duration, starts and stops it along with itself, and sends each update through ease()
 * before passing it on. A clone wraps a clone of the inner action, so the two share no running
 * state.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;

template <class T>
T* wrap(IntervalAction* action) {
    // A null action gives null before anything is allocated, and initWithAction(), which
    // dereferences its argument, is then not reached.
    if (!action) return nullptr;
    auto* e = new T();
    e->autorelease();
    return e;
}
}  // namespace

bool EaseAction::initWithAction(IntervalAction* action) {
    inner_ = action;
    setDuration(action->getDuration());
    return true;
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    // The end is passed on as exactly 1, so rounding in a curve cannot leave the inner action
    // short of its end.
    inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

EaseBackIn* EaseBackIn::create(IntervalAction* action) {
    auto* e = wrap<EaseBackIn>(action);
    if (e) e->initWithAction(action);
    return e;
}
EaseBackIn* EaseBackIn::clone() const {
    return create(static_cast<IntervalAction*>(inner_->clone()));
}
float EaseBackIn::ease(float t) const {
    // Negative early on: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the inner
    // action must accept progress below 0.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(IntervalAction* action) {
    auto* e = wrap<EaseBackOut>(action);
    if (e) e->initWithAction(action);
    return e;
}
EaseBackOut* EaseBackOut::clone() const {
    return create(static_cast<IntervalAction*>(inner_->clone()));
}
float EaseBackOut::ease(float t) const {
    // Shifts t to -1..0, which mirrors EaseBackIn: t = 0.5 gives about 1.088, past the end.
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseInOut* EaseInOut::create(IntervalAction* action, float rate) {
    auto* e = wrap<EaseInOut>(action);
    if (!e) return nullptr;
    e->initWithAction(action);
    e->rate_ = rate;
    return e;
}
EaseInOut* EaseInOut::clone() const {
    return create(static_cast<IntervalAction*>(inner_->clone()), rate_);
}
float EaseInOut::ease(float t) const {
    // Each half of the time covers half of the way: with rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

}  // namespace engine
