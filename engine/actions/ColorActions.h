// Actions on a node's opacity and colour.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class FadeTo : public IntervalAction {
  public:
    static FadeTo* create(double duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t end_ = 255, start_ = 0;
};

/// Fades to full opacity from wherever the node is.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(double duration);
    FadeIn* clone() const override;
};

/// Fades to transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(double duration);
    FadeOut* clone() const override;
};

class TintTo : public IntervalAction {
  public:
    static TintTo* create(double duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B end_, start_;
};

}  // namespace engine
