// Actions made of actions: delay, sequence, spawn (together), repeat, repeat forever.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"

namespace engine {

class DelayTime : public IntervalAction {
  public:
    static DelayTime* create(double duration);
    DelayTime* clone() const override;
};

/// Runs its actions one after another; an action's leftover frame time flows into the next, and
/// instant actions between them run in order within the same frame.
class Sequence : public IntervalAction {
  public:
    /// Null entries are skipped; returns null when no action is left.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<double> starts_;
    std::vector<char> started_, finished_;
};

/// Runs its actions together; it lasts as long as the longest.
class Spawn : public IntervalAction {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<char> finished_;
};

/// Runs an action a number of times back to back.
class Repeat : public IntervalAction {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1, current_ = 0;
    bool innerRunning_ = false;
};

/// Runs an interval action again and again until it is stopped.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(IntervalAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(double dt) override;

  private:
    RefPtr<IntervalAction> inner_;
};

}  // namespace engine
