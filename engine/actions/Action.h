// Actions: changes to a node over time, stepped by the action manager once per frame.
// An interval action maps its elapsed time to a progress t in [0, 1] and applies update(t); at the
// end it applies update(1) exactly, so final values are exact. Instant actions act once.
// Every action can be copied (clone) to run the same change on another node.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Frame times are sums of 1/60 s; this tolerance makes 30 frames reach 0.5 s.
constexpr double kActionTimeEpsilon = 1e-7;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    /// A new autoreleased copy, not started.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is removed.
    virtual void stop();
    virtual bool isDone() const = 0;
    /// Advances by one frame's time.
    virtual void step(double dt) = 0;
    /// Applies progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }

  protected:
    double duration_ = 0;
};

class IntervalAction : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(double dt) override;
    double getElapsed() const { return elapsed_; }

  protected:
    void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    double elapsed_ = 0;
};

class InstantAction : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(double dt) override;
    /// Instant actions act on update(t) for any t; they act once per start.
    void update(float t) override;

  protected:
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

}  // namespace engine
