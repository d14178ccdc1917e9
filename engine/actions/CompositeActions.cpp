/*
 * Builds actions out of other actions. Sequence, Spawn and Repeat turn their progress back into
 * seconds and give each child its own progress through update, while RepeatForever passes frame
 * time on to its inner action's step. A child's callback may stop the parent midway, so the parent
 * holds a reference to itself while working and gives up once target_ is null. Sequence, Spawn and
 * Repeat also note which children are running, so that stop reaches only those.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

DelayTime* DelayTime::create(double duration) {
    auto* a = new DelayTime();
    a->setDuration(duration);
    a->autorelease();
    return a;
}
DelayTime* DelayTime::clone() const {
    return create(duration_);
}

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Null entries are skipped, and a list with nothing left gives null. starts_ holds the running
// sum: durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total of 1.5.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.pushBack(a);
        s->starts_.push_back(total);
        total += a->getDuration();
    }
    if (s->actions_.empty()) {
        // Deleted directly, as it has not been handed to the autorelease pool yet.
        delete s;
        return nullptr;
    }
    s->setDuration(total);
    s->autorelease();
    return s;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Children are not started here but when their time comes, so each one reads the node as the
    // earlier ones left it.
    started_.assign(actions_.size(), 0);
    finished_.assign(actions_.size(), 0);
}

void Sequence::stop() {
    // The size check covers a sequence stopped before it was ever started, when the flag lists are
    // still empty.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (started_.size() > i && started_[i] && !finished_[i]) actions_[i]->stop();
    IntervalAction::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    double now = t >= 1.0f ? duration_ : t * duration_;
    // Keep the children alive even if one of them removes this sequence's target's actions.
    RefPtr<Sequence> self(this);
    for (size_t i = 0; i < actions_.size(); ++i) {
        FiniteTimeAction* a = actions_[i];
        double start = starts_[i], end = start + a->getDuration();
        // Starts never decrease, so no later child can be due either.
        if (now + kActionTimeEpsilon < start) break;
        if (!started_[i]) {
            started_[i] = 1;
            a->startWithTarget(target);
        }
        // One long frame can finish several children. With durations 0.5, 0 and 1 at 0.6 s, the
        // first two are completed in order and the third gets progress 0.1. A zero-length child
        // always ends here, so the division below never meets a zero.
        if (t >= 1.0f || now + kActionTimeEpsilon >= end) {
            if (!finished_[i]) {
                // Marked before the call, so a stop from inside the child's callback does not stop
                // it a second time.
                finished_[i] = 1;
                a->update(1.0f);
                a->stop();
            }
            if (!target_) return;  // stopped from inside a callback
            continue;
        }
        a->update(static_cast<float>((now - start) / a->getDuration()));
        break;
    }
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// The longest child sets the duration. Null entries are skipped, and a list with nothing left
// gives null.
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.pushBack(a);
        longest = std::max(longest, a->getDuration());
    }
    if (s->actions_.empty()) {
        delete s;
        return nullptr;
    }
    s->setDuration(longest);
    s->autorelease();
    return s;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    finished_.assign(actions_.size(), 0);
    // Unlike in a sequence, all children start together and read the node's state at the same
    // moment.
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (finished_.size() > i && !finished_[i]) actions_[i]->stop();
    IntervalAction::stop();
}

void Spawn::update(float t) {
    RefPtr<Spawn> self(this);
    double now = t >= 1.0f ? duration_ : t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        double d = a->getDuration();
        // Shorter children finish early and are then left alone: with durations 0.5 and 2 at t =
        // 0.25, now is 0.5, so the first is completed and the second gets progress 0.25.
        if (t >= 1.0f || d <= 0 || now + kActionTimeEpsilon >= d) {
            finished_[i] = 1;
            a->update(1.0f);
            a->stop();
        } else {
            a->update(static_cast<float>(now / d));
        }
        if (!target_) return;
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // No action or no plays gives null, so a Repeat always has an inner action to work on.
    if (!action || times == 0) return nullptr;
    auto* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    r->setDuration(action->getDuration() * times);
    r->autorelease();
    return r;
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    inner_->startWithTarget(target);
    innerRunning_ = true;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    IntervalAction::stop();
}

void Repeat::update(float t) {
    RefPtr<Repeat> self(this);
    Node* target = target_;
    double d = inner_->getDuration();
    double now = t >= 1.0f ? duration_ : t * duration_;
    // Complete every play that now lies in the past, then place the current one.
    // Clamped before converting: an ease that pulls back first gives a time before zero, which reaches
    // no play, and a negative double converted to unsigned is undefined (x86-64 wraps, arm64 gives 0).
    double plays = d <= 0 ? times_ : std::floor((now + kActionTimeEpsilon) / d);
    // A zero-length action counts all its plays as reached at once. The upper limit keeps rounding
    // from adding a play.
    auto reached = static_cast<unsigned>(std::clamp(plays, 0.0, static_cast<double>(times_)));
    // For an inner action of 0.5 s played 3 times, 1.2 s reaches 2 plays: both are completed here,
    // and the third then gets (1.2 - 1.0) / 0.5 = 0.4.
    while (current_ < reached) {
        inner_->update(1.0f);
        inner_->stop();
        innerRunning_ = false;
        if (!target_) return;
        ++current_;
        // After the last play the inner action is not started again, so stop has nothing left to
        // do for it.
        if (current_ < times_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
    }
    if (current_ < times_ && d > 0) inner_->update(static_cast<float>((now - current_ * d) / d));
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(IntervalAction* action) {
    // The inner action must be an IntervalAction because step needs its elapsed time to work out
    // the overshoot.
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->inner_ = action;
    r->autorelease();
    return r;
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<IntervalAction*>(inner_->clone()));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    RefPtr<RepeatForever> self(this);
    Node* target = target_;
    inner_->step(dt);
    // The inner step may have stopped this action; restarting then would revive a removed one.
    if (!target_ || !inner_->isDone()) return;
    // Carry the overshoot into the next round (once per frame, so a zero-length action cannot spin).
    double over = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
    inner_->stop();
    inner_->startWithTarget(target);
    // With a 0.5 s inner action, a frame of 0.03 s from 0.49 s ends at 0.52 s, so the new round
    // begins 0.02 s in and the rhythm does not drift.
    inner_->step(over);
}

}  // namespace engine
