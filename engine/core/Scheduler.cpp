/*
 * Runs per-frame update callbacks and keyed timers for targets it knows only by address. update
 * walks copies of updates_ and timers_, so callbacks may add or remove entries meanwhile; the
 * shared entries stay alive, and their cancelled flag tells the walk to skip those removed. Update
 * callbacks run before timers, lower priorities first. paused_ remembers the last pause or resume
 * of each target and overrides the flag passed with later entries.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of 1/60; a tolerance keeps "30 frames reach 0.5 s" exact.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    // Runs after the first one: 2 means three calls in all.
    unsigned repeat;
    double delay;
    // True until the first firing, which waits for delay instead of interval.
    bool useDelay;
    double elapsed = 0;
    unsigned executed = 0;
    bool paused;
    bool cancelled = false;
};

struct Scheduler::Update {
    const void* target;
    int priority;
    unsigned long long sequence;
    Callback callback;
    bool paused;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, double interval,
                         unsigned repeat, double delay, bool paused) {
    // A target has one timer per key; scheduling again replaces it and starts its time from zero.
    unschedule(target, key);
    auto it = paused_.find(target);
    // A node paused by hand while running passes false, but the recorded pause wins.
    if (it != paused_.end()) paused = it->second;
    timers_.push_back(std::make_shared<Timer>(Timer{target, key, std::move(callback), std::max(0.0, interval),
                                                    repeat, delay, delay > 0, 0, 0, paused}));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if ((*it)->target == target && (*it)->key == key) {
            (*it)->cancelled = true;
            timers_.erase(it);
            return;
        }
    }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->target == target && t->key == key; });
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, bool paused) {
    unscheduleUpdate(target);
    auto it = paused_.find(target);
    if (it != paused_.end()) paused = it->second;
    auto entry = std::make_shared<Update>(Update{target, priority, sequence_++, std::move(callback), paused});
    // The new entry has the highest sequence, so it goes after its equals: among priorities 0, 0,
    // 5 a new 0 lands at index 2.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
        return a->priority < b->priority || (a->priority == b->priority && a->sequence < b->sequence);
    });
    updates_.insert(pos, entry);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto it = updates_.begin(); it != updates_.end(); ++it) {
        if ((*it)->target == target) {
            (*it)->cancelled = true;
            updates_.erase(it);
            return;
        }
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(), [&](const auto& u) { return u->target == target; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    std::erase_if(timers_, [&](const auto& t) {
        if (t->target != target) return false;
        t->cancelled = true;
        return true;
    });
    // Targets are plain addresses, so a new object at the same address would otherwise inherit the
    // old pause state.
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->cancelled = true;
    for (auto& u : updates_) u->cancelled = true;
    timers_.clear();
    updates_.clear();
    paused_.clear();
}

void Scheduler::pauseTarget(const void* target) {
    paused_[target] = true;
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto& u : updates_)
        if (u->target == target) u->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    // Stored as false, not erased, so entries added later start unpaused whatever flag they come
    // with.
    paused_[target] = false;
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (auto& u : updates_)
        if (u->target == target) u->paused = false;
}

// A target with no record counts as not paused, even if its entries were added paused.
bool Scheduler::isTargetPaused(const void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

size_t Scheduler::timerCount() const {
    return timers_.size();
}

void Scheduler::update(double dt) {
    // Snapshots: entries added during this frame wait for the next; cancelled ones are skipped.
    auto updates = updates_;
    for (auto& u : updates) {
        if (!u->cancelled && !u->paused) u->callback(static_cast<float>(dt));
    }

    // Copied after the update callbacks have run, so timers they added take part in this same
    // pass.
    auto timers = timers_;
    for (auto& t : timers) {
        if (t->cancelled || t->paused) continue;
        t->elapsed += dt;
        auto fire = [&]() {
            ++t->executed;
            // executed already includes this call: with repeat 2 the third call makes 3 > 2 and is
            // the last.
            bool last = t->repeat != kRepeatForever && t->executed > t->repeat;
            if (last) unschedule(t->target, t->key);  // before the call, so the callback may reschedule
            // Keep the callback alive while it runs, even if it unschedules its own timer.
            Callback callback = t->callback;
            callback(static_cast<float>(t->interval > 0 ? t->interval : dt));
            return !last && !t->cancelled;
        };
        if (t->useDelay) {
            if (t->elapsed + kTimeEpsilon < t->delay) continue;
            // The time beyond the delay counts towards the first interval, but at most one call is
            // made in this frame.
            t->elapsed -= t->delay;
            t->useDelay = false;
            fire();
            continue;
        }
        if (t->interval <= 0) {
            fire();
            continue;
        }
        // Catches up after a long frame: an interval of 0.5 and a step of 1.2 fire twice and carry
        // 0.2 over. The loop stops early once the timer has finished or been cancelled.
        while (t->elapsed + kTimeEpsilon >= t->interval) {
            t->elapsed -= t->interval;
            if (!fire()) break;
        }
    }
}

}  // namespace engine
