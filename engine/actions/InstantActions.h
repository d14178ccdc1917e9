// Actions that act once: call a function, show, hide, place, remove the node from its parent.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class CallFunc : public InstantAction {
  public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;

  protected:
    void execute() override;

  private:
    std::function<void()> function_;
};

class Show : public InstantAction {
  public:
    static Show* create();
    Show* clone() const override { return create(); }

  protected:
    void execute() override;
};

class Hide : public InstantAction {
  public:
    static Hide* create();
    Hide* clone() const override { return create(); }

  protected:
    void execute() override;
};

class Place : public InstantAction {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }

  protected:
    void execute() override;

  private:
    Vec2 position_;
};

/// Removes the target from its parent, with cleanup.
class RemoveSelf : public InstantAction {
  public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override { return create(); }

  protected:
    void execute() override;
};

}  // namespace engine
