// Scheduler: per-frame updates and timers, driven by simulated frame time.
// Each frame the director calls update(dt): first the per-frame updates in priority order (lower
// first, equal priorities in the order they were scheduled), then the timers in the order they were
// scheduled. A timer fires when its accumulated frame time reaches its delay or interval. Callbacks
// may schedule and unschedule anything, themselves included: new entries start on the next frame,
// cancelled ones never fire again. Targets are opaque keys (usually a Node); a paused target's
// entries neither fire nor accumulate time.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();

    /// Schedules (or replaces) the timer `key` of `target`. It fires `repeat + 1` times (forever
    /// with kRepeatForever): first after `delay` seconds (or after `interval` when delay is 0), then
    /// every `interval` seconds; an interval of 0 fires once every frame.
    void schedule(const void* target, const std::string& key, Callback callback, double interval,
                  unsigned repeat, double delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    /// The per-frame update of `target` (one per target).
    void scheduleUpdate(const void* target, int priority, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(double dt);

    size_t timerCount() const;

  private:
    struct Timer;
    struct Update;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> updates_;
    std::unordered_map<const void*, bool> paused_;
    unsigned long long sequence_ = 0;
};

}  // namespace engine
