// Actions on a node's position, scale and rotation.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves to a fixed position. The distance, and so the speed, depends on where the node stands when
// the action starts.
class MoveTo : public IntervalAction {
  public:
    static MoveTo* create(double duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 end_, start_;
};

// Moves by an offset from the node's position at the start, so each further run shifts the node by
// delta_ again.
class MoveBy : public IntervalAction {
  public:
    static MoveBy* create(double duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 delta_, start_;
};

// Scales to fixed factors, each axis interpolated on its own: a node at (1, 2) sent to (3, 3)
// passes (2, 2.5) halfway.
class ScaleTo : public IntervalAction {
  public:
    static ScaleTo* create(double duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

/// Turns to an angle the short way round (clockwise-positive degrees).
class RotateTo : public IntervalAction {
  public:
    static RotateTo* create(double duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    // end_ is the angle asked for and is what clone() copies; delta_ is the signed turn worked out
    // from it at each start.
    float end_ = 0, start_ = 0, delta_ = 0;
};

// Turns by a signed amount that is not reduced: 720 makes two full turns, while RotateTo never
// turns more than half of one.
class RotateBy : public IntervalAction {
  public:
    static RotateBy* create(double duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float delta_ = 0, start_ = 0;
};

}  // namespace engine
