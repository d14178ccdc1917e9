// Eased actions: the inner action's progress reshaped by a curve.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class EaseAction : public IntervalAction {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    IntervalAction* getInner() const { return inner_.get(); }

  protected:
    bool initWithAction(IntervalAction* action);
    virtual float ease(float t) const = 0;
    RefPtr<IntervalAction> inner_;
};

/// Pulls back a little before moving (overshoot 1.70158 at the start).
class EaseBackIn : public EaseAction {
  public:
    static EaseBackIn* create(IntervalAction* action);
    EaseBackIn* clone() const override;

  protected:
    float ease(float t) const override;
};

/// Overshoots a little and settles (1.70158 past the end).
class EaseBackOut : public EaseAction {
  public:
    static EaseBackOut* create(IntervalAction* action);
    EaseBackOut* clone() const override;

  protected:
    float ease(float t) const override;
};

/// Slow at both ends; `rate` sets how slow.
class EaseInOut : public EaseAction {
  public:
    static EaseInOut* create(IntervalAction* action, float rate);
    EaseInOut* clone() const override;

  protected:
    float ease(float t) const override;

  private:
    float rate_ = 2;
};

}  // namespace engine
